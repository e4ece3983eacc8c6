#pragma once

#include <memory>

#include "engine/scene/scene_singleton.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/catalogue/saw_config.h"

// The sandbox's scene singleton, placed in its start scene with catalogues of its own. It
// outlives the start scene and loads "demo01", where the spawners read its saw catalogue.
class PinBallManager : public engine::SceneSingleton<PinBallManager> {
 public:
  std::shared_ptr<const ::ParkourLevelConfig> m_ParkourLevelConfig;
  std::shared_ptr<const ::SawConfig> m_SawConfig;

  // The singleton's catalogues; an empty one (and an error line) when none is placed.
  static const ::ParkourLevelConfig& ParkourLevelConfig();
  static const ::SawConfig& SawConfig();

  // A copy of entry `id` of the sandbox's saw catalogue that the caller owns. Unlike the game
  // manager's copy it leaves `WallIcon` (and `id`) at a new record's defaults. An index outside
  // the catalogue is logged and gives a copy of entry 0 (a default model when it is empty).
  static SawItem GetSawItem(int id);

  void Start() override;
};
