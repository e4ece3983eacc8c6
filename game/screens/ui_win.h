#pragma once

#include "engine/scene/ref.h"
#include "game/screens/base_ui.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The win screen: shows the run's income multiplier, counts the reward up from 200 to 200
// times it over a second, then offers the button that pays it, raises the level, writes the
// record and has the next level built. The win particles play while it is open.
class UIWin : public BaseUI {
 public:
  engine::Ref<engine::Text> RewardMultipleText;
  engine::Ref<engine::Text> RewardValueText;
  engine::Ref<engine::SceneObject> GetRewardBtn;  // hidden until the count-up is over

  double reward = 0.0;  // as far as it has counted; what NextLevel pays

  static constexpr double kBaseReward = 200.0;
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kButtonGrowSeconds = 0.2f;

  void Show() override;
  void Hide() override;

  // The reward button's action. Pays once: a second press before the screen is gone does
  // nothing.
  void NextLevel();

 private:
  bool m_collected = false;
};
