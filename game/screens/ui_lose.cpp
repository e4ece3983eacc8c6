#include "game/screens/ui_lose.h"

#include <string>

#include "game/core/player_data_proxy.h"
#include "game/core/sdk_wrapper.h"
#include "game/level/game_manager.h"
#include "game/screens/run_end.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

void UILose::Show() {
  BaseUI::Show();
  if (playerProxy)
    SDKWrapper::SendEvent("GameLoseLevel", std::to_string(GameManager::PlayingLevel()));
}

void UILose::ReStart() {
  RunEnd::BuildLevel();
  Hide();
}

void UILose::Hide() {
  UIManager::HideUI(UIDict::UILose);
  BaseUI::Hide();
}
