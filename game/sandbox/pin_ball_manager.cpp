#include "game/sandbox/pin_ball_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr const char* kSandboxScene = "demo01";

SawItem CopyOf(const SawItem& entry) {
  SawItem copy;
  copy.Remark = entry.Remark;
  copy.MoveSpeed = entry.MoveSpeed;
  copy.Attack = entry.Attack;
  copy.RotationSpeed = entry.RotationSpeed;
  copy.Icon = entry.Icon;
  copy.Platform = entry.Platform;
  copy.BladeList = entry.BladeList;
  copy.Price = entry.Price;
  return copy;
}

}  // namespace

const ParkourLevelConfig& PinBallManager::ParkourLevelConfig() {
  static const ::ParkourLevelConfig empty;
  PinBallManager* manager = Instance();
  if (!manager || !manager->m_ParkourLevelConfig) {
    engine::Log::Error("PinBallManager: no level catalogue is placed; using an empty one");
    return empty;
  }
  return *manager->m_ParkourLevelConfig;
}

const SawConfig& PinBallManager::SawConfig() {
  static const ::SawConfig empty;
  PinBallManager* manager = Instance();
  if (!manager || !manager->m_SawConfig) {
    engine::Log::Error("PinBallManager: no saw catalogue is placed; using an empty one");
    return empty;
  }
  return *manager->m_SawConfig;
}

SawItem PinBallManager::GetSawItem(int id) {
  const auto& models = SawConfig().resources;
  if (id >= 0 && static_cast<size_t>(id) < models.size())
    return CopyOf(models[static_cast<size_t>(id)]);
  engine::Log::Error("PinBallManager.GetSawItem: no saw model " + std::to_string(id) +
                     " (the catalogue has " + std::to_string(models.size()) + "); using model 0");
  return models.empty() ? SawItem{} : CopyOf(models.front());
}

void PinBallManager::Start() {
  engine::DontDestroyOnLoad(&gameObject());
  engine::SceneManager::LoadScene(kSandboxScene);
}
