#pragma once

#include <string>

#include "engine/assets/read_context.h"

namespace engine {

class Template;
struct ProjectSettings;

namespace detail {

// Reads a template file (one root object) or a scene file ({"objects": [...]}) into the
// prototype of `out`. Instances of other templates load through the context's store. Every
// problem is reported to `ctx`; the caller decides readiness from its error count.
void ReadTemplateFile(const Json& document, Template& out, bool isScene, ReadContext& ctx,
                      const ProjectSettings& project);

}  // namespace detail
}  // namespace engine
