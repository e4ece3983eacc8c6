#include "game/screens/ui_win.h"

#include <string>

#include "engine/motion/delay.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "game/core/large_number_util.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/sdk_wrapper.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/screens/run_end.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

namespace {

// 1 when no group is placed (a screen opened on its own), as for a run without multiplier
// gates.
int32_t IncomeMultipleOfTheRun() {
  const PlayerGroup* group = PlayerGroup::Instance();
  return group ? group->IncomeMultiple : 1;
}

}  // namespace

void UIWin::Show() {
  BaseUI::Show();
  if (playerProxy)
    SDKWrapper::SendEvent("GameWinLevel", std::to_string(GameManager::PlayingLevel()));
  Core::SignalBus::GetSignal<ActiveWinEffectSignal>().emit(true);

  if (GetRewardBtn) {
    GetRewardBtn->SetActive(false);
    GetRewardBtn->transform().SetLocalScale(glm::vec3(0.0f));
  }

  const int32_t multiple = IncomeMultipleOfTheRun();
  if (RewardMultipleText) {
    RewardMultipleText->text = "x" + std::to_string(multiple);
    // The row's layout reads the label's new size from the next frame on.
    engine::Transform* row = RewardMultipleText->transform().parent();
    engine::Ref<engine::UiBox> rowRect(row ? row->object().GetComponent<engine::UiBox>() : nullptr);
    engine::Delay::AfterFrames(engine::Ref<engine::Object>(this), 1, [rowRect] {
      if (rowRect) engine::UiLayout::LayoutNow(*rowRect);
    });
  }

  const engine::Ref<UIWin> self(this);
  engine::Tweens::To(
      engine::Ref<engine::Object>(this), [] { return kBaseReward; },
      [self](double value) {
        self->reward = value;
        if (self->RewardValueText) {
          self->RewardValueText->text = "$" + Utility::LargeNumberUtil::Format(value);
        }
      },
      kBaseReward * static_cast<double>(multiple), kCountSeconds)
      .OnComplete([self] {
        if (!self->GetRewardBtn) return;
        self->GetRewardBtn->SetActive(true);
        engine::Tweens::Scale(self->GetRewardBtn->transform(), glm::vec3(1.0f), kButtonGrowSeconds);
      });
}

void UIWin::NextLevel() {
  if (m_collected) return;
  m_collected = true;
  if (playerProxy) playerProxy->AddMoney(reward);
  RunEnd::BurstCoins();
  if (playerProxy) playerProxy->AddLevel();
  // The won level is written before the next one is built, so that a crash cannot lose it.
  ProxyManager::SaveAll();
  RunEnd::BuildLevel();
  Hide();
}

void UIWin::Hide() {
  UIManager::HideUI(UIDict::UIWin);
  // Ends the win effect that Show switched on with the same signal.
  Core::SignalBus::GetSignal<ActiveWinEffectSignal>().emit(false);
  BaseUI::Hide();
}
