#include "game/screens/ui_select_saw.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/motion/tween.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_saw_option.h"

namespace {

constexpr int32_t kStartingBlades = 3;

}  // namespace

void UISelectSaw::OnCreated() {
  SelectSawItem = GameManager::GetSawItem(0);
}

void UISelectSaw::Show() {
  BaseUI::Show();
  // Gently, for as long as the shop is up: the tween ends with the hint.
  if (engine::SceneObject* hint = TapHint.Get()) {
    engine::Transform& t = hint->transform();
    engine::Tweens::Scale(t, t.localScale() * (1.0f + TapPulse), TapPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (const std::optional<int32_t> given = GameManager::GivenSaw()) {
    if (OptionsRoot) OptionsRoot->SetActive(false);
    Select(*given, GameManager::GetSawItem(*given));
    return;
  }
  const engine::Ref<UISelectSaw> self(this);
  const size_t models = GameManager::SawConfig().resources.size();
  for (size_t i = 0; i < Options.size(); ++i) {
    UISawOption* option = Options[i].Get();
    if (!option) continue;
    const auto id = static_cast<int32_t>(i + 1);
    // An entry without a model of its own would sell the starting saw again.
    if (i + 1 >= models) {
      engine::Log::Error("UISelectSaw: offer " + std::to_string(i) + " has no saw model " +
                         std::to_string(id) + " in the catalogue; it is left out");
      option->object().SetActive(false);
      continue;
    }
    SawItem item = GameManager::GetSawItem(id);
    const engine::Ref<UISawOption> offer(option);
    auto take = [self, id, item, offer] {
      if (!self) return;
      self->PricePaid = offer ? offer->PricePaid : 0;  // 0 when the free button granted it
      if (self->OptionsRoot) self->OptionsRoot->SetActive(false);
      self->Select(id, item);
    };
    option->InitialInfo(item, std::move(take));
  }
}

void UISelectSaw::Select(int32_t id, SawItem item) {
  SelectSawItem = std::move(item);
  SelectSawId = id;
  Core::SignalBus::GetSignal<ChangeSawSignal>().emit(id);
}

void UISelectSaw::OnPointerDown() {
  StartGame();
}

void UISelectSaw::StartGame() {
  // Two fingers can press in one frame, before the shop is gone.
  if (m_started) return;
  m_started = true;
  if (PlayerGroup* group = PlayerGroup::Instance()) {
    group->InitialInfo(0, 0, kStartingBlades, SelectSawItem);
  } else {
    engine::Log::Error("UISelectSaw: no PlayerGroup is placed to start the run");
  }
  // Reached with or without a group, so the shop closes even when no run could be started.
  Hide();
}

void UISelectSaw::Hide() {
  UIManager::HideUI(UIDict::UISelectSaw);
  BaseUI::Hide();
}
