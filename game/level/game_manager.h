#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/scene_singleton.h"
#include "game/level/parkour_level_config.h"
#include "game/level/saw_config.h"

// The game's scene singleton holding the authored catalogues. The level builder and the rest
// of its life cycle join it later.
class GameManager : public engine::SceneSingleton<GameManager> {
 public:
  std::shared_ptr<const ::ParkourLevelConfig> m_ParkourLevelConfig;
  std::shared_ptr<const ::SawConfig> m_SawConfig;
  // Cubes of the current level's pixel-art figures, rainbow walls excluded.
  int32_t totalPixelCount = 0;

  // The singleton's catalogues; an empty one (and an error line) when no manager with a
  // catalogue is placed.
  static const ::ParkourLevelConfig& ParkourLevelConfig();
  static const ::SawConfig& SawConfig();

  // A copy of saw model `id` (an index into the saw catalogue) that the caller owns. Templates,
  // sprites and the blade list are shared with the catalogue; the copy's `id` stays 0. An index
  // outside the catalogue is logged and gives a copy of model 0 (a default model when the
  // catalogue is empty), so that play goes on with the starting saw.
  static SawItem GetSawItem(int id);
};
