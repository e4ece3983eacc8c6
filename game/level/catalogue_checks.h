#pragma once

#include <string>

namespace engine {
class ReadContext;
}

// The saw catalogue content refers to by convention: data/saws.json.
inline constexpr const char* kSawCatalogueName = "saws";

// Reports, against `pointer`, a saw model index that the saw catalogue does not hold. For the
// validators of fields that name a saw model by index (a change-saw gate, a shop offer).
void CheckSawIndex(engine::ReadContext& ctx, const std::string& pointer, int index);

namespace engine {
class Template;
}

// Reports, against `pointer`, a placed saw-change gate (`gate`'s root holds a ChangeSawWall)
// whose `wallNum` names no saw model: the builder copies it into the gate, which would switch
// the runners to a model that does not exist.
void CheckPlacedGateSawIndex(engine::ReadContext& ctx, const std::string& pointer,
                             const engine::Template& gate, int wallNum);
