#pragma once

#include <cstdint>

#include "game/catalogue/saw_config.h"

// The catalogue lookups play makes: a runner group's saw models, a change-saw gate's icon, the
// cubes a run's multiple is measured against. The level's game manager answers them; until one
// has been placed they answer as an empty catalogue and a level without figures do.
class CatalogueAccess {
 public:
  // A copy of saw model `id` that the caller owns; an id outside the catalogue gives model 0.
  virtual SawItem GetSawItem(int id) const = 0;
  virtual int32_t SawModelCount() const = 0;
  // The cubes of the current level's figures.
  virtual int32_t LevelCubeCount() const = 0;

 protected:
  ~CatalogueAccess() = default;
};

// The answers in use.
const CatalogueAccess& Catalogues();
// Makes `access`, which lives for the process, the answers from now on.
void InstallCatalogues(const CatalogueAccess& access);
