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
