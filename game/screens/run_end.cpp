/*
 * Passes the end-of-run requests on to the game and screen managers; with no GameManager placed,
 * BuildLevel logs an error and returns.
 */
#include "game/screens/run_end.h"

#include "engine/base/log.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_manager.h"

namespace RunEnd {

void BuildLevel() {
  GameManager* manager = GameManager::Instance();
  if (!manager) {
    engine::Log::Error("cannot build the next level: no GameManager is placed");
    return;
  }
  manager->LoadScene();
}

void BurstCoins() {
  UIManager::ShowMoneyEffect();
}

}  // namespace RunEnd
