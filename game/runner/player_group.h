#pragma once

#include <cstdint>

#include "engine/scene/scene_singleton.h"

// The group of runners that carries the saws along the track. Its motion, roster and outcome
// join it later; the multiplier gates already write its income multiplier.
class PlayerGroup : public engine::SceneSingleton<PlayerGroup> {
 public:
  int32_t IncomeMultiple = 1;  // the value of the last multiplier gate the group passed
};
