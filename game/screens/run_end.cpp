#include "game/screens/run_end.h"

#include "engine/base/log.h"
#include "game/level/game_manager.h"

namespace RunEnd {

void BuildLevel() {
  GameManager* manager = GameManager::Instance();
  if (!manager) {
    engine::Log::Error("cannot build the next level: no GameManager is placed");
    return;
  }
  manager->LoadScene();
}

// The money effects land with the HUD; until then a win pays without the burst.
void BurstCoins() {}

}  // namespace RunEnd
