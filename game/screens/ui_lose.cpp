#include "game/screens/ui_lose.h"

#include <string>

#include "engine/ui/text.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/sdk_wrapper.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/screens/run_end.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

void UILose::Show() {
  BaseUI::Show();
  if (playerProxy)
    SDKWrapper::SendEvent("GameLoseLevel", std::to_string(GameManager::PlayingLevel()));
  // Without a group (the screen opened on its own) the template's words stay.
  const PlayerGroup* group = PlayerGroup::Instance();
  const LoseReason* reason = group ? ReasonOf(*group) : nullptr;
  if (!reason) return;
  if (TitleText) TitleText->text = reason->Title;
  if (HintText) HintText->text = reason->Hint;
}

const LoseReason* UILose::ReasonOf(const PlayerGroup& group) const {
  if (group.PlayerList.empty()) return &OutOfRunners;
  if (group.sawInfo().bladeNum <= 0) return &OutOfBlades;
  if (group.sawInfo().bladeId < 0) return &OutOfBladeLength;
  return nullptr;
}

void UILose::ReStart() {
  // What the lost run paid in is written before the level is built again.
  ProxyManager::SaveAll();
  RunEnd::BuildLevel();
  Hide();
}

void UILose::Hide() {
  UIManager::HideUI(UIDict::UILose);
  BaseUI::Hide();
}
