#pragma once

#include <memory>
#include <string_view>

#include "engine/base/log.h"
#include "game/catalogue/saw_config.h"

// How a scene singleton that places catalogues (the game manager, the sandbox's manager)
// answers for them.

// `*placed`, or an empty catalogue and the error line `missing` when none is placed; `placed`
// is null when there is no singleton.
template <typename Catalogue>
const Catalogue& PlacedOrEmpty(const std::shared_ptr<const Catalogue>* placed,
                               std::string_view missing) {
  static const Catalogue empty;
  if (placed && *placed) return **placed;
  engine::Log::Error(missing);
  return empty;
}

// Model `id` of `saws`. An index outside the catalogue is logged under `caller` and gives model
// 0, or null when the catalogue is empty.
const SawItem* SawModelOrFirst(const SawConfig& saws, int id, std::string_view caller);
