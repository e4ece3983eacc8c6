#pragma once

#include <string>

#include "engine/motion/tween.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/base_ui.h"

// The run HUD: the money with a coin icon, the level, the settings button and the bar of the
// run's progress, and the hint that shows a new player how to steer. Its labels follow the
// player record's change signals while it is enabled.
class UIParkour : public BaseUI {
 public:
  engine::Ref<engine::Text> MoneyText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::SceneObject> MoneyIcon;  // pulses when the money changes
  engine::Ref<engine::Image> ProgressFill;     // a filled image: the share of the track run
  engine::Ref<engine::SceneObject> DragHint;   // hidden until the run asks for it
  engine::Ref<engine::SceneObject> DragHand;   // swings from side to side while the hint shows
  float DragReach = 110.0f;                    // reference pixels either side of its place
  float DragSeconds = 0.8f;                    // one sweep from side to side

  void OnEnableLogic() override;
  void OnDisableLogic() override;
  // Money changes are gathered and shown once per frame, however many cubes pay in it.
  void AfterUpdate() override;
  void Hide() override;

  // The settings button's action.
  void ShowUISetting();

  // Fills the progress bar to `share` (0 at the start line, 1 at the finish).
  void SetProgress(float share);
  // Shows or hides the steering hint; its hand sweeps while it shows.
  void ShowDragHint(bool shown);

  // "${0}" and "Level {0}" as the labels show them; the label shows the level number being
  // played plus one.
  static std::string MoneyLabel(double money);
  static std::string LevelLabel(int32_t level);

  // How often the money label has been written, for the checks of its once-a-frame update.
  int moneyRefreshes() const { return m_moneyRefreshes; }

 private:
  void OnMoneyUpdate();
  void RefreshMoney();
  void RefreshLevel();

  bool m_moneyChanged = false;
  engine::TweenHandle m_handSweep;
  float m_handRestX = 0.0f;
  int m_moneyRefreshes = 0;
};
