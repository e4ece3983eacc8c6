#pragma once

#include "engine/assets/read_context.h"

namespace engine {

class ComponentRegistry;
struct ProjectSettings;

namespace detail {

// Registers the record project.json is read as ("Project"); every registry has it.
void RegisterProjectFile(ComponentRegistry& registry);

// Reads project.json into `settings` through the registry. Every problem is reported to `ctx`
// (a layer collision pair naming an unknown layer too); the caller decides from its error
// count. False, with nothing else read, when the document is no object. Whether the first
// scene exists is the caller's check.
bool ReadProjectFile(const Json& document, ProjectSettings& settings, ReadContext& ctx);

}  // namespace detail
}  // namespace engine
