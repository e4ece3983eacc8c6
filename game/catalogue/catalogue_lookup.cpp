#include "game/catalogue/catalogue_lookup.h"

#include <string>

const SawItem* SawModelOrFirst(const SawConfig& saws, int id, std::string_view caller) {
  const auto& models = saws.resources;
  if (id >= 0 && static_cast<size_t>(id) < models.size()) return &models[static_cast<size_t>(id)];
  engine::Log::Error(std::string(caller) + ": no saw model " + std::to_string(id) +
                     " (the catalogue has " + std::to_string(models.size()) + "); using model 0");
  return models.empty() ? nullptr : &models.front();
}
