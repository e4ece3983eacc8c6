#pragma once

#include <cstdint>
#include <optional>

#include "game/catalogue/saw_config.h"

// The catalogue lookups play makes: a runner group's saw models, a change-saw gate's icon, the
// cubes a run's multiple is measured against, the level being played and where it ends. The
// level's game manager answers them; until one has been placed they answer as an empty
// catalogue and the first level, without figures or a finish, do.
class CatalogueAccess {
 public:
  // A copy of saw model `id` that the caller owns; an id outside the catalogue gives model 0.
  virtual SawItem GetSawItem(int id) const = 0;
  virtual int32_t SawModelCount() const = 0;
  // The cubes of the current level's figures.
  virtual int32_t LevelCubeCount() const = 0;
  // The number of the level being played (0 = the first).
  virtual int32_t PlayingLevel() const = 0;
  // The world z of the current level's nearest finish line; none for a level without one.
  virtual std::optional<float> LevelFinishZ() const = 0;

 protected:
  ~CatalogueAccess() = default;
};

// The answers in use.
const CatalogueAccess& Catalogues();
// Makes `access`, which lives for the process, the answers from now on.
void InstallCatalogues(const CatalogueAccess& access);
