#include "game/core/game_version.h"
