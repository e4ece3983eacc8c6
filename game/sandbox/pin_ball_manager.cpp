#include "game/sandbox/pin_ball_manager.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/catalogue_lookup.h"

namespace {

constexpr const char* kSandboxScene = "demo01";

// Copied field by field, so that a field not listed keeps its default.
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
  PinBallManager* manager = Instance();
  // A null pointer stands for a missing manager, whose member must not be touched.
  return PlacedOrEmpty(manager ? &manager->m_ParkourLevelConfig : nullptr,
                       "PinBallManager: no level catalogue is placed; using an empty one");
}

const SawConfig& PinBallManager::SawConfig() {
  PinBallManager* manager = Instance();
  return PlacedOrEmpty(manager ? &manager->m_SawConfig : nullptr,
                       "PinBallManager: no saw catalogue is placed; using an empty one");
}

SawItem PinBallManager::GetSawItem(int id) {
  const SawItem* model = SawModelOrFirst(SawConfig(), id, "PinBallManager.GetSawItem");
  return model ? CopyOf(*model) : SawItem{};
}

void PinBallManager::Start() {
  engine::SurviveSceneLoads(&object());
  engine::SceneManager::LoadScene(kSandboxScene);
}
