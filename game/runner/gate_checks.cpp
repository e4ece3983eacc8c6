#include "game/runner/gate_checks.h"

#include "engine/assets/read_context.h"
#include "game/core/number_text.h"
#include "game/runner/wall.h"
#include "game/runner/wall_kinds.h"

namespace {

template <class... Kinds>
bool IsOneOf(const Wall& gate) {
  return ((dynamic_cast<const Kinds*>(&gate) != nullptr) || ...);
}

std::string Number(float value) {
  return NumberText::Decimal(value, NumberText::kDoubleDigits, 6, 0, true);
}

}  // namespace

void CheckGateNumbers(engine::ReadContext& ctx, const Wall& gate, int32_t num, float ratio,
                      const std::string& numPointer, const std::string& ratioPointer) {
  if (IsOneOf<AddSawNumWall>(gate)) {
    if (num != 1) {
      const std::string why = "an add-runners gate adds one runner whatever its number";
      ctx.Error(numPointer, why + ", so it must be 1, not " + std::to_string(num));
    }
  } else if (IsOneOf<CutSawNumWall, AddBladeNumWall, CutBladeNumWall, AddBladeLengthWall,
                     CutBladeLengthWall>(gate)) {
    if (num < kMinGateCount || num > kMaxGateCount) {
      ctx.Error(numPointer, "a gate's count must be from " + std::to_string(kMinGateCount) +
                                " to " + std::to_string(kMaxGateCount) + ", not " +
                                std::to_string(num));
    }
  } else if (IsOneOf<AddRotateSpeedWall, CutRotateSpeedWall>(gate)) {
    if (!(ratio >= kMinSpinRatio && ratio <= kMaxSpinRatio)) {
      ctx.Error(ratioPointer, "a spin gate's factor must be from " + Number(kMinSpinRatio) +
                                  " to " + Number(kMaxSpinRatio) + ", not " + Number(ratio));
    }
  }
}
