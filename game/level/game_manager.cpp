#include "game/level/game_manager.h"

#include <string>

#include "engine/base/log.h"

namespace {

// The copy is the caller's, so it does not carry the designer's id.
SawItem CopyOf(const SawItem& entry) {
  SawItem copy = entry;
  copy.id = 0;
  return copy;
}

}  // namespace

const ParkourLevelConfig& GameManager::ParkourLevelConfig() {
  static const ::ParkourLevelConfig empty;
  GameManager* manager = Instance();
  if (!manager || !manager->m_ParkourLevelConfig) {
    engine::Log::Error("GameManager: no level catalogue is placed; using an empty one");
    return empty;
  }
  return *manager->m_ParkourLevelConfig;
}

const SawConfig& GameManager::SawConfig() {
  static const ::SawConfig empty;
  GameManager* manager = Instance();
  if (!manager || !manager->m_SawConfig) {
    engine::Log::Error("GameManager: no saw catalogue is placed; using an empty one");
    return empty;
  }
  return *manager->m_SawConfig;
}

SawItem GameManager::GetSawItem(int id) {
  const auto& models = SawConfig().resources;
  if (id >= 0 && static_cast<size_t>(id) < models.size())
    return CopyOf(models[static_cast<size_t>(id)]);
  engine::Log::Error("GameManager.GetSawItem: no saw model " + std::to_string(id) +
                     " (the catalogue has " + std::to_string(models.size()) + "); using model 0");
  return models.empty() ? SawItem{} : CopyOf(models.front());
}
