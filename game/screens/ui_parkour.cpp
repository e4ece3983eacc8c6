#include "game/screens/ui_parkour.h"

#include "engine/motion/tween.h"
#include "engine/ui/ui_box.h"
#include "game/core/large_number_util.h"
#include "game/core/player_data_proxy.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr glm::vec3 kPulse{0.5f, 0.5f, 0.5f};
constexpr float kPulseSeconds = 0.2f;
constexpr int kPulseVibrato = 2;
constexpr float kPulseElasticity = 0.0f;

}  // namespace

std::string UIParkour::MoneyLabel(double money) {
  return "$" + Utility::LargeNumberUtil::Format(money);
}

std::string UIParkour::LevelLabel(int32_t level) {
  // Widened first: the largest level number still shows one more.
  return "Level " + std::to_string(static_cast<int64_t>(level) + 1);
}

void UIParkour::OnEnableLogic() {
  BaseUI::OnEnableLogic();
  // The record may have changed while the HUD was disabled and not listening, so both labels are
  // read anew here.
  RefreshMoney();
  RefreshLevel();
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().on(Core::Bind(this, &UIParkour::OnMoneyUpdate));
  Core::SignalBus::GetSignal<LevelUpdateSignal>().on(Core::Bind(this, &UIParkour::RefreshLevel));
}

void UIParkour::OnDisableLogic() {
  BaseUI::OnDisableLogic();
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().off(Core::Bind(this, &UIParkour::OnMoneyUpdate));
  Core::SignalBus::GetSignal<LevelUpdateSignal>().off(Core::Bind(this, &UIParkour::RefreshLevel));
}

void UIParkour::OnMoneyUpdate() {
  m_moneyChanged = true;
}

void UIParkour::AfterUpdate() {
  if (!m_moneyChanged) return;
  RefreshMoney();
}

void UIParkour::RefreshMoney() {
  m_moneyChanged = false;
  ++m_moneyRefreshes;
  if (MoneyText && playerProxy) MoneyText->text = MoneyLabel(playerProxy->Money());
  if (engine::SceneObject* icon = MoneyIcon.Get()) {
    engine::Transform& t = icon->transform();
    engine::Tweens::KillTweensOf(t);
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::PunchScale(t, kPulse, kPulseSeconds, kPulseVibrato, kPulseElasticity);
  }
}

void UIParkour::RefreshLevel() {
  if (LevelText && playerProxy) LevelText->text = LevelLabel(GameManager::PlayingLevel());
}

void UIParkour::SetProgress(float share) {
  if (engine::Image* fill = ProgressFill.Get()) fill->SetFillAmount(share);
}

void UIParkour::ShowDragHint(bool shown) {
  engine::SceneObject* hint = DragHint.Get();
  if (!hint || hint->activeSelf() == shown) return;
  hint->SetActive(shown);
  engine::UiBox* hand = DragHand ? DragHand->GetComponent<engine::UiBox>() : nullptr;
  if (!hand) return;
  // The sweep moves the offset from the anchors, which the layout follows, about the authored
  // place.
  if (m_handSweep) {
    m_handSweep.Kill();
    m_handSweep = {};
    hand->offsetFromAnchors.x = m_handRestX;
  }
  if (!shown) return;
  m_handRestX = hand->offsetFromAnchors.x;
  hand->offsetFromAnchors.x = m_handRestX - DragReach;
  const engine::Ref<engine::UiBox> rect(hand);
  m_handSweep = engine::Tweens::To(
                    engine::Ref<engine::Object>(hand),
                    [rect] { return rect ? rect->offsetFromAnchors.x : 0.0f; },
                    [rect](float x) {
                      if (rect) rect->offsetFromAnchors.x = x;
                    },
                    m_handRestX + DragReach, DragSeconds)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIParkour::ShowUISetting() {
  if (UIManager* manager = UIManager::Instance()) manager->ShowUISetting();
}

void UIParkour::Hide() {
  UIManager::HideUI(UIDict::UIParkour);
  BaseUI::Hide();
}
