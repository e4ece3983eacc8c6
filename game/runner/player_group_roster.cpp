// The group's roster and outcome: set-up and run start, adding and removing runners, the
// formation, the reactions to gates, roadblocks and the finish, the loss and the restart.

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/motion/delay.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/catalogue_access.h"
#include "game/core/sdk_wrapper.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/group_screens.h"
#include "game/runner/player.h"
#include "game/runner/player_group.h"

namespace {

constexpr double kReformDelaySeconds = 1.0;
constexpr int32_t kMaxMultiple = 10;
constexpr int32_t kStartingBlades = 3;

// A handler list in subscription order, so that set-up and clean-up walk the same table.
template <class Visit>
void ForEachSubscription(PlayerGroup* group, Visit visit) {
  using Core::Bind;
  using Core::SignalBus;
  visit(SignalBus::GetSignal<AddPlayerSignal>(), Bind(group, &PlayerGroup::AddPlayer));
  // CutPlayer has two overloads; the cast picks the one that takes just a number, matching the
  // signal.
  visit(SignalBus::GetSignal<CutPlayerSignal>(),
        Bind(group, static_cast<void (PlayerGroup::*)(int32_t)>(&PlayerGroup::CutPlayer)));
  visit(SignalBus::GetSignal<AddBladeSignal>(), Bind(group, &PlayerGroup::OnAddBlade));
  visit(SignalBus::GetSignal<CutBladeSignal>(), Bind(group, &PlayerGroup::OnCutBlade));
  visit(SignalBus::GetSignal<ChangeSawSignal>(), Bind(group, &PlayerGroup::OnChangeSaw));
  visit(SignalBus::GetSignal<AddRotateSpeedSignal>(), Bind(group, &PlayerGroup::OnAddRotateSpeed));
  visit(SignalBus::GetSignal<CutRotateSpeedSignal>(), Bind(group, &PlayerGroup::OnCutRotateSpeed));
  visit(SignalBus::GetSignal<AddBladeLengthSignal>(), Bind(group, &PlayerGroup::OnAddBladeLength));
  visit(SignalBus::GetSignal<CutBladeLengthSignal>(), Bind(group, &PlayerGroup::OnCutBladeLength));
  visit(SignalBus::GetSignal<ColliderRoadblockSignal>(),
        Bind(group, &PlayerGroup::OnColliderRoadblock));
  visit(SignalBus::GetSignal<ColliderEndPointSignal>(),
        Bind(group, &PlayerGroup::OnColliderEndPoint));
  visit(SignalBus::GetSignal<ReStartGameSignal>(), Bind(group, &PlayerGroup::OnReStartGame));
  visit(SignalBus::GetSignal<PauseGameSignal>(), Bind(group, &PlayerGroup::OnPauseGame));
}

}  // namespace

void PlayerGroup::Subscribe() {
  if (m_listening) return;
  m_listening = true;
  ForEachSubscription(this, [](auto& signal, const auto& handler) { signal.on(handler); });
}

void PlayerGroup::Unsubscribe() {
  if (!m_listening) return;
  m_listening = false;
  ForEachSubscription(this, [](auto& signal, const auto& handler) { signal.off(handler); });
}

template <class Action>
void PlayerGroup::ForEachPlayer(Action action) {
  // An entry whose runner is gone gives null and is skipped. The action must not add or remove
  // list entries, as that would break this loop.
  for (const engine::Ref<Player>& runner : PlayerList) {
    if (Player* player = runner.Get()) action(*player);
  }
}

engine::TemplatePtr PlayerGroup::CurrentBlade() const {
  if (!m_sawInfo.detail || m_sawInfo.detail->BladeList.empty()) return {};
  const auto& blades = m_sawInfo.detail->BladeList;
  const auto last = static_cast<int32_t>(blades.size()) - 1;
  // bladeId may lie past the list after lengthening or a change of model: with 3 blades, an id of
  // 5 picks index 2.
  return blades[static_cast<size_t>(std::clamp(m_sawInfo.bladeId, 0, last))];
}

glm::vec3 PlayerGroup::SlotOf(int index) {
  // Integer division pairs the runners: indices 1 and 2 give pair 1, at (10, 0, -10) and (-10, 0,
  // -10); index 3 gives pair 2, at (20, 0, -20).
  const int pair = (index + 1) / 2;
  const float out = kRunnerSpacing * static_cast<float>(pair);
  return {index % 2 == 1 ? out : -out, 0.0f, -out};
}

void PlayerGroup::Start() {
  InitialPosition = transform().position();
  m_setUp = true;
  Subscribe();
  ShowRunHud();
  ShowSawShop();
  m_sawInfo.id = 0;
  m_sawInfo.bladeId = 0;
  m_sawInfo.bladeNum = kStartingBlades;
  m_sawInfo.detail = Catalogues().GetSawItem(0);
  AddPlayer(1);
}

// A group switched off (the level being replaced, or destroyed) hears no signal; one switched
// on again after its set-up hears them again.
void PlayerGroup::OnEnabled() {
  if (m_setUp) Subscribe();
}

void PlayerGroup::OnDisabled() {
  Unsubscribe();
  SetDragHint(false);
}

void PlayerGroup::InitialInfo(int32_t id, int32_t bladeId, int32_t bladeNum, SawItem detail) {
  m_sawInfo.id = id;
  m_sawInfo.bladeId = bladeId;
  m_sawInfo.bladeNum = bladeNum;
  m_sawInfo.detail = std::move(detail);
  SawAttack = m_sawInfo.detail->Attack;
  HasDestroyPixelCount = 0;
  CutPlayer(1, true);
  AddPlayer(1);
  m_MoveAble = true;
  IsEnd = false;
  // The first level shows a new player how to steer, until the first drag.
  SetDragHint(Catalogues().PlayingLevel() == 0);
}

void PlayerGroup::AddPlayer(int32_t /*num*/) {
  engine::SceneObject* object = engine::Instantiate(PlayerTemplate, &transform());
  if (!object) {
    engine::Log::Error("PlayerGroup: no runner template to add a runner from");
    return;
  }
  auto* runner = object->GetComponent<Player>();
  if (!runner) {
    engine::Log::Error("PlayerGroup: runner template '" + PlayerTemplate->name() +
                       "' has no Player on its root object");
    engine::Destroy(object);
    return;
  }
  if (m_sawInfo.detail) {
    runner->ReFabricateSaw(m_sawInfo.detail->Platform, CurrentBlade(), m_sawInfo.bladeNum);
    runner->InitialRotate(m_sawInfo.detail->RotationSpeed);
  }
  PlayerList.emplace_back(runner);
  ShowSize();
  ResetQueue();
}

void PlayerGroup::CutPlayer(int32_t num, bool IsInitial) {
  for (int32_t i = 0; i < num && !PlayerList.empty(); ++i) {
    if (Player* front = PlayerList.front().Get()) {
      if (!IsInitial) BurstAt(front->transform().position());
      engine::Destroy(&front->object());
    }
    PlayerList.erase(PlayerList.begin());
  }
  ShowSize();
  if (PlayerList.empty() && !IsInitial) {
    OnLose();
    return;
  }
  engine::Delay::After(engine::Ref<engine::Object>(this), kReformDelaySeconds,
                       [this] { ResetQueue(); });
}

void PlayerGroup::CutPlayer(int32_t num) {
  CutPlayer(num, false);
}

void PlayerGroup::ResetQueue() {
  for (size_t i = 0; i < PlayerList.size(); ++i) {
    if (Player* runner = PlayerList[i].Get()) {
      engine::Tweens::LocalMove(runner->transform(), SlotOf(static_cast<int>(i)), kReformSeconds);
    }
  }
}

void PlayerGroup::OnAddBlade(int32_t num) {
  // The group's own count changes too, so runners added later start with the same number of
  // blades.
  m_sawInfo.bladeNum += num;
  ForEachPlayer([num](Player& runner) { runner.AddBlade(num); });
}

void PlayerGroup::OnCutBlade(int32_t num) {
  m_sawInfo.bladeNum -= num;
  // Reaching 0 already loses: three blades less three ends the run, and the runners' saws are left
  // as they were.
  if (m_sawInfo.bladeNum <= 0) {
    OnLose();
    return;
  }
  ForEachPlayer([num](Player& runner) { runner.CutBlade(num); });
}

void PlayerGroup::OnAddBladeLength(int32_t num) {
  m_sawInfo.bladeId += num;
  if (!m_sawInfo.detail) return;
  if (m_sawInfo.bladeId < static_cast<int32_t>(m_sawInfo.detail->BladeList.size())) {
    const engine::TemplatePtr blade = CurrentBlade();
    ForEachPlayer([&blade](Player& runner) { runner.ChangeBlade(blade); });
  }
}

void PlayerGroup::OnCutBladeLength(int32_t num) {
  m_sawInfo.bladeId -= num;
  // From id 0 a cut of 1 gives -1, which loses the run before a blade is picked.
  if (m_sawInfo.bladeId < 0) {
    OnLose();
    return;
  }
  const engine::TemplatePtr blade = CurrentBlade();
  ForEachPlayer([&blade](Player& runner) { runner.ChangeBlade(blade); });
}

void PlayerGroup::OnChangeSaw(int32_t id) {
  const int32_t models = Catalogues().SawModelCount();
  // A negative id is refused by the content checks; at run time it acts as the starting model
  // like any id beyond the catalogue.
  if (id > models - 1 || id < 0) id = 0;
  m_sawInfo.id = id;
  m_sawInfo.detail = Catalogues().GetSawItem(id);
  SawAttack = m_sawInfo.detail->Attack;
  const engine::TemplatePtr platform = m_sawInfo.detail->Platform;
  const engine::TemplatePtr blade = CurrentBlade();
  ForEachPlayer([&](Player& runner) { runner.ChangeSaw(platform, blade); });
}

void PlayerGroup::OnAddRotateSpeed(float ratio) {
  if (!m_sawInfo.detail) return;
  // The ratio multiplies seconds per turn: 2.0 times 0.5 gives 1.0, a spin twice as fast, while a
  // ratio above 1 slows it. The stored value changes, so runners added later spin alike.
  m_sawInfo.detail->RotationSpeed *= ratio;
  const float period = m_sawInfo.detail->RotationSpeed;
  ForEachPlayer([period](Player& runner) { runner.InitialRotate(period); });
}

void PlayerGroup::OnCutRotateSpeed(float ratio) {
  OnAddRotateSpeed(ratio);
}

void PlayerGroup::OnColliderRoadblock() {
  SDKWrapper::Vibrate();
  CutPlayer(1);
}

void PlayerGroup::OnColliderEndPoint() {
  IsEnd = true;
  const int32_t total = Catalogues().LevelCubeCount();
  // Under a tenth of the cubes (or a level without any) earns the lowest gate, 1: left at 0 no
  // gate would match, and the group would run on to the gate of 10, the best reward for the
  // worst run.
  const auto share =
      static_cast<int32_t>(total == 0 ? 0 : int64_t{HasDestroyPixelCount} * kMaxMultiple / total);
  const int32_t multiple = std::max(share, int32_t{1});
  engine::Delay::When(
      engine::Ref<engine::Object>(this),
      [this, multiple] { return IncomeMultiple == multiple || IncomeMultiple == kMaxMultiple; },
      [this] {
        // A group taken out of play while it waited opens nothing over the next level.
        if (!isActiveAndEnabled()) return;
        VerticalSpeedRate = 0.0f;
        SetDragHint(false);
        ShowWinScreen();
      });
}

void PlayerGroup::OnLose() {
  SetMoveAble(false);
  SDKWrapper::Vibrate();
  Core::SignalBus::GetSignal<LoseGameSignal>().emit();
  SetDragHint(false);
  ShowLoseScreen();
}

void PlayerGroup::OnReStartGame() {
  transform().SetPosition(InitialPosition);
  while (!PlayerList.empty()) {
    if (Player* runner = PlayerList.back().Get()) engine::Destroy(&runner->object());
    PlayerList.pop_back();
  }
  ShowSize();
  SetDragHint(false);
  ShowSawShop();
}
