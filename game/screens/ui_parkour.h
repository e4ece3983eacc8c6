#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/screens/base_ui.h"

// The run HUD: the money with a coin icon, the level and the settings button. Its labels follow
// the player record's change signals while it is enabled.
class UIParkour : public BaseUI {
 public:
  engine::Ref<engine::Text> MoneyText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::SceneObject> MoneyIcon;  // pulses when the money changes

  void OnEnableLogic() override;
  void OnDisableLogic() override;
  // Money changes are gathered and shown once per frame, however many cubes pay in it.
  void AfterUpdate() override;
  void Hide() override;

  // The settings button's action.
  void ShowUISetting();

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
  int m_moneyRefreshes = 0;
};
