/*
 * Scores a gate by testing its type in turn and applying a weight from the constants below, so
 * that unlike gates compare on one scale. Cuts to runners, blades or length also tell whether the
 * group would run out.
 */
#include "game/pilot/gate_worth.h"

#include "game/level/game_manager.h"
#include "game/runner/change_saw_wall.h"
#include "game/runner/player_group.h"
#include "game/runner/wall_kinds.h"

namespace {

constexpr float kRunner = 10.0f;
constexpr float kBitePerUnit = 5.0f;
constexpr float kLengthStep = 2.0f;
constexpr float kBlade = 1.0f;
constexpr float kSpin = 1.0f;

template <class Kind>
bool Is(const Wall& gate) {
  return dynamic_cast<const Kind*>(&gate) != nullptr;
}

float BiteOf(int32_t model) {
  const auto& models = GameManager::SawConfig().resources;
  // A model beyond the catalogue acts as model 0.
  if (model < 0 || model >= static_cast<int32_t>(models.size())) model = 0;
  return models.empty() ? 0.0f : models[static_cast<size_t>(model)].Attack;
}

}  // namespace

GateWorth WorthOf(const Wall& gate, const PlayerGroup& group) {
  const SawInfo& saw = group.sawInfo();
  const auto runners = static_cast<int32_t>(group.PlayerList.size());
  const float n = static_cast<float>(gate.num);
  if (Is<AddSawNumWall>(gate)) return {kRunner, false, 1};  // one runner, whatever the count says
  if (Is<CutSawNumWall>(gate)) return {-kRunner * n, gate.num >= runners};
  if (Is<AddBladeNumWall>(gate)) return {kBlade * n, false};
  // With 4 blades, a cut of 3 scores -3 and leaves one; a cut of 4 loses.
  if (Is<CutBladeNumWall>(gate)) return {-kBlade * n, saw.bladeNum - gate.num <= 0};
  if (Is<AddBladeLengthWall>(gate)) return {kLengthStep * n, false};
  // Step 0 is still a blade, so from step 1 a cut of 1 scores -2 without losing, while a cut of 2
  // loses.
  if (Is<CutBladeLengthWall>(gate)) return {-kLengthStep * n, saw.bladeId - gate.num < 0};
  if (Is<AddRotateSpeedWall>(gate) || Is<CutRotateSpeedWall>(gate)) {
    // The factor scales the seconds per turn: below 1 the saws spin faster.
    const float sign = gate.ratio < 1.0f ? 1.0f : (gate.ratio > 1.0f ? -1.0f : 0.0f);
    return {kSpin * sign, false};
  }
  if (Is<ChangeSawWall>(gate)) {
    const float now = group.sawInfo().detail ? group.sawInfo().detail->Attack : BiteOf(saw.id);
    // Going from a bite of 1 to 3 gives 5 * 2 = 10, as much as one runner; a weaker saw scores
    // negative.
    return {kBitePerUnit * (BiteOf(gate.num) - now), false};
  }
  return {};
}
