#include "game/level/game_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/template.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/catalogue_access.h"
#include "game/catalogue/catalogue_lookup.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/sdk_wrapper.h"
#include "game/runner/player_group.h"
#include "game/runner/roadblock.h"
#include "game/runner/wall.h"

namespace {

// StartAtLevel's and PlayWithSaw's choices, the run's: a fresh Runtime plays the saved level
// again and sells saws as usual.
struct ChosenStart {
  explicit ChosenStart(engine::Runtime&) {}
  std::optional<int32_t> level;
  std::optional<int32_t> saw;
};

// The copy is the caller's, so it does not carry the designer's id.
SawItem CopyOf(const SawItem& entry) {
  SawItem copy = entry;
  copy.id = 0;
  return copy;
}

// The non-negative remainder, so that every level number picks a level of the cycle.
size_t CycleIndex(int32_t level, size_t count) {
  const int64_t n = static_cast<int64_t>(count);
  return static_cast<size_t>(((static_cast<int64_t>(level) % n) + n) % n);
}

// Play's catalogue lookups, answered by whichever manager is placed at the time of asking, so
// that they outlive any one manager.
class PlacedManagerCatalogues final : public CatalogueAccess {
 public:
  SawItem GetSawItem(int id) const override { return GameManager::GetSawItem(id); }
  int32_t SawModelCount() const override {
    return static_cast<int32_t>(GameManager::SawConfig().resources.size());
  }
  int32_t LevelCubeCount() const override {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->totalPixelCount : 0;
  }
  int32_t PlayingLevel() const override { return GameManager::PlayingLevel(); }
  std::optional<float> LevelFinishZ() const override {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->finishZ : std::nullopt;
  }
};

const PlacedManagerCatalogues kPlacedManagerCatalogues;

}  // namespace

const ParkourLevelConfig& GameManager::ParkourLevelConfig() {
  GameManager* manager = Instance();
  return PlacedOrEmpty(manager ? &manager->m_ParkourLevelConfig : nullptr,
                       "GameManager: no level catalogue is placed; using an empty one");
}

const SawConfig& GameManager::SawConfig() {
  GameManager* manager = Instance();
  return PlacedOrEmpty(manager ? &manager->m_SawConfig : nullptr,
                       "GameManager: no saw catalogue is placed; using an empty one");
}

SawItem GameManager::GetSawItem(int id) {
  const SawItem* model = SawModelOrFirst(SawConfig(), id, "GameManager.GetSawItem");
  return model ? CopyOf(*model) : SawItem{};
}

void GameManager::StartAtLevel(std::optional<int32_t> level) {
  engine::Runtime::Current().Module<ChosenStart>().level = level;
}

void GameManager::PlayWithSaw(std::optional<int32_t> model) {
  engine::Runtime::Current().Module<ChosenStart>().saw = model;
}

std::optional<int32_t> GameManager::GivenSaw() {
  const ChosenStart* chosen = engine::Runtime::Current().FindModule<ChosenStart>();
  return chosen ? chosen->saw : std::nullopt;
}

void GameManager::OnAttach() {
  SceneSingleton::OnAttach();
  InstallCatalogues(kPlacedManagerCatalogues);
}

void GameManager::OnCreated() {
  // Start-up loads the record before any scene; without it (a bare test world) level 0 builds.
  proxy = ProxyManager::GetProxy<PlayerDataProxy>();
  m_startLevel = engine::Runtime::Current().Module<ChosenStart>().level;
  m_savedLevelAtStart = proxy ? proxy->Level() : 0;
}

void GameManager::Start() {
  if (!m_ParkourLevelConfig) return;  // the sandbox's catalogue holder builds nothing
  if (Instance() != this) {
    // A scene with a manager was loaded again while the first one lives on: keep the first.
    engine::Destroy(&object());
    return;
  }
  engine::SurviveSceneLoads(&object());
  SDKWrapper::SendEvent("GameStartLevel", std::to_string(LevelNumber()));
  LoadScene();
}

int32_t GameManager::LevelNumber() const {
  const int32_t saved = proxy ? proxy->Level() : 0;
  if (!m_startLevel) return saved;
  // Each win since start-up moves one level on from the chosen one.
  const int64_t level = static_cast<int64_t>(*m_startLevel) + saved - m_savedLevelAtStart;
  return static_cast<int32_t>(std::clamp<int64_t>(level, 0, std::numeric_limits<int32_t>::max()));
}

int32_t GameManager::PlayingLevel() {
  if (const GameManager* manager = Instance()) return manager->LevelNumber();
  const PlayerDataProxy* record = ProxyManager::GetProxy<PlayerDataProxy>();
  return record ? record->Level() : 0;
}

void GameManager::LoadScene() {
  RetireLevel();
  if (!m_ParkourLevelConfig || m_ParkourLevelConfig->resources.empty()) {
    engine::Log::Error("GameManager.LoadScene: the level catalogue holds no level; nothing built");
    return;
  }
  const auto& levels = m_ParkourLevelConfig->resources;
  const ParkourLevel& level = levels[CycleIndex(LevelNumber(), levels.size())];
  engine::SceneManager::LoadScene(level.SceneName);
  totalPixelCount = 0;
  finishZ.reset();
  for (const Placement& placement : level.PlacementList) Place(placement);
}

void GameManager::RetireLevel() {
  // The old pieces and the old level scene stay until the end of the frame, the new pieces
  // stand from now on: switched off at once, the old group and pieces meet nothing, hear no
  // gate and open no screen in the physics steps left before the switch. Destruction waits
  // for the end of the frame too, so the child count stays put during the walk.
  engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    engine::SceneObject& piece = self.GetChild(i)->object();
    piece.SetActive(false);
    engine::Destroy(&piece);
  }
  if (PlayerGroup* group = PlayerGroup::Instance()) group->object().SetActive(false);
}

void GameManager::Place(const Placement& placement) {
  const auto create = [&](const engine::TemplatePtr& piece) -> engine::SceneObject* {
    if (!piece) return nullptr;  // refused by the content check; nothing to build here
    engine::SceneObject* copy = engine::Instantiate(piece, &transform());
    if (copy) copy->transform().SetPosition(placement.position);
    return copy;
  };
  switch (placement.type) {
    case PlacementType::Wall:
      if (engine::SceneObject* copy = create(placement.wall)) {
        if (Wall* wall = copy->GetComponent<Wall>()) {
          // The gate's own set-up in Initial reads them (a saw change shows model num's icon).
          wall->num = placement.wallNum;
          wall->ratio = placement.wallRatio;
          wall->Initial(placement.wallMoveAble, placement.wallMoveTarget, placement.wallMoveTime);
        }
      }
      break;
    case PlacementType::WallGroup:
      create(placement.wallGroup);
      break;
    case PlacementType::PixelObject:
      // A figure builds its cubes as its children while it is created.
      if (engine::SceneObject* copy = create(placement.pixel))
        totalPixelCount += copy->transform().childCount();
      break;
    case PlacementType::Roadblock:
      if (engine::SceneObject* copy = create(placement.roadblock)) {
        if (Roadblock* roadblock = copy->GetComponent<Roadblock>()) {
          roadblock->InitialMove(placement.roadblockMoveAble, placement.roadblockMoveTarget,
                                 placement.roadblockMoveTime);
        }
      }
      break;
    case PlacementType::EndPoint:
      if (create(placement.EndPoint))
        finishZ = finishZ ? std::min(*finishZ, placement.position.z) : placement.position.z;
      break;
    case PlacementType::RainbowWall:
      create(placement.RainbowWall);
      break;
  }
}

void GameManager::OnPause(bool paused) {
  if (paused) {
    foucusOff();
  } else {
    focusOn();
  }
}

void GameManager::OnQuit() {
  foucusOff();
}

void GameManager::foucusOff() {
  ProxyManager::SaveAll();
}

void GameManager::focusOn() {}
