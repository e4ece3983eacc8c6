/*
 * Sets the frame rate, loads the global records through ProxyManager, then starts the SDK, in that
 * order.
 */
#include "game/core/game_application.h"

#include "engine/runtime/application.h"
#include "game/core/proxy_manager.h"
#include "game/core/sdk_wrapper.h"

void GameApplication::Initialize() {
  engine::Application::SetTargetFrameRate(60);
  InitGlobalProxy();
  SDKWrapper::InitSDK();
}

void GameApplication::InitGlobalProxy() {
  ProxyManager::InitGlobalProxy();
}
