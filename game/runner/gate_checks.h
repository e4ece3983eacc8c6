#pragma once

#include <cstdint>
#include <string>

namespace engine {
class ReadContext;
}
class Wall;

// The numbers a counting gate may carry: more would build saws, rosters or loops no level can
// use, fewer turn the gate's effect around.
inline constexpr int32_t kMinGateCount = 1;
inline constexpr int32_t kMaxGateCount = 10;
// The factors a spin gate may carry: the saws turn at most ten times faster or slower.
inline constexpr float kMinSpinRatio = 0.1f;
inline constexpr float kMaxSpinRatio = 10.0f;

// Reports a number or factor that `gate`'s kind cannot use, against the pointers of the fields
// that hold them: an add-runners gate adds one runner whatever its number, so it must say 1;
// the other counting gates take kMinGateCount to kMaxGateCount and the spin gates kMinSpinRatio
// to kMaxSpinRatio. For a gate component (its `num` and `ratio`) and for a placed gate, whose
// `wallNum` and `wallRatio` replace them.
void CheckGateNumbers(engine::ReadContext& ctx, const Wall& gate, int32_t num, float ratio,
                      const std::string& numPointer, const std::string& ratioPointer);
