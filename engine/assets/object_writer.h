#pragma once

#include <vector>

#include "engine/assets/read_context.h"

namespace engine {

class ComponentRegistry;
class SceneObject;
struct ProjectSettings;
struct TypeInfo;

// Writes live objects back as content JSON in the form the template reader reads: every
// registered component with all its authored fields, instances written out in full. A
// reference to an object outside what is written (or one a path cannot name uniquely) is
// written as null; components of unregistered types are left out.
Json WriteTemplateJson(const SceneObject& root, const ComponentRegistry& registry,
                       const ProjectSettings* project = nullptr);
// {"objects": [...]} for the roots of a scene; references' paths start at a root's name.
Json WriteSceneJson(const std::vector<SceneObject*>& roots, const ComponentRegistry& registry,
                    const ProjectSettings* project = nullptr);
// {"type": "Name", ...fields} for a data asset of registered type `type`.
Json WriteDataJson(const void* data, const TypeInfo& type, const ComponentRegistry& registry);

}  // namespace engine
