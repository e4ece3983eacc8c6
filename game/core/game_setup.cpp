#include "game/core/game_setup.h"

void RegisterGame() {}

std::string FirstSceneName() { return "Loading"; }
