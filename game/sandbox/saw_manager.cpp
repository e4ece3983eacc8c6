#include "game/sandbox/saw_manager.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/level/game_manager.h"
#include "game/runner/saw.h"
#include "game/sandbox/free_saw_spawn.h"
#include "game/screens/ui_manager.h"

void SawManager::Start() {
  sawInfo = SawInfo{};
  sawInfo.bladeNum = 2;
  sawInfo.detail = GameManager::GetSawItem(0);
  Core::SignalBus::GetSignal<AddSawNumSignal>().on(Core::Bind(this, &SawManager::OnAddSawNum));
  Core::SignalBus::GetSignal<AddBladeSignal>().on(Core::Bind(this, &SawManager::OnAddBladeNum));
  // Opened after subscribing, so the handlers are in place before a button can be pressed.
  if (UIManager* screens = UIManager::Instance()) {
    screens->ShowUIPinBall();
  } else {
    engine::Log::Error("SawManager: no screen manager is placed; the sandbox has no buttons");
  }
}

void SawManager::OnDestroyed() {
  Core::SignalBus::GetSignal<AddSawNumSignal>().off(Core::Bind(this, &SawManager::OnAddSawNum));
  Core::SignalBus::GetSignal<AddBladeSignal>().off(Core::Bind(this, &SawManager::OnAddBladeNum));
}

void SawManager::OnAddSawNum() {
  if (!sawInfo.detail) return;  // not started yet: there is no model to build from
  Saw* saw = CreateFreeSaw(SawTemplate, transform(), "SawManager");
  if (!saw) return;
  if (TrailTemplate) {
    if (engine::SceneObject* trail = engine::Instantiate(TrailTemplate, &saw->transform()))
      trail->transform().SetLocalPosition(glm::vec3(0.0f));
  }
  PlaceAtRandomPoint(*saw, PointList, "SawManager");
  SawList.emplace_back(saw);
  const SawItem& model = *sawInfo.detail;
  saw->ReFabricate(model.Platform, BladeOf(model, sawInfo.bladeId), sawInfo.bladeNum);
  saw->InitialMove(model.MoveSpeed, model.RotationSpeed);
}

void SawManager::OnAddBladeNum(int32_t num) {
  // Later saws are built from this count: it starts at 2, so after two signals of 1 the next saw
  // gets 4 blades.
  sawInfo.bladeNum += num;
  for (const engine::Ref<Saw>& saw : SawList) {
    // A saw destroyed since it was listed gives null here and is passed over.
    if (Saw* live = saw.Get()) live->AddBlade(num);
  }
}
