#include "game/screens/base_ui.h"

#include "engine/scene/scene_object.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"

void BaseUI::OnCreated() {
  playerProxy = ProxyManager::GetProxy<PlayerDataProxy>();
  AwakeLogic();
}

void BaseUI::OnEnabled() {
  OnEnableLogic();
}

// The engine disables a live component before it destroys it, so this also covers destruction.
void BaseUI::OnDisabled() {
  OnDisableLogic();
}

void BaseUI::Hide() {
  engine::Destroy(&object());
}
