#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../core/memory_save_store.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/prototype.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_fixture.h"
#include "game/level/game_manager.h"
#include "game/level/rail_checks.h"
#include "game/level/track_span.h"
#include "game/runner/camera_manager.h"
#include "game/runner/player.h"
#include "game/runner/player_group.h"
#include "game/runner/wall.h"
#include "game/runner/wall_kinds.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

namespace {

// The rules every shipped level keeps, in world units and game seconds.
constexpr int kMaxRoster = 7;
constexpr float kMinGateSpacing = 200.0f;
constexpr int kHeaviestCubes = 15000;
constexpr double kMinSeconds = 25.0;
constexpr double kMaxSeconds = 60.0;
constexpr double kMaxHeaviestSeconds = 90.0;
constexpr glm::vec2 kScreen{450.0f, 800.0f};

// The shipped game as the program starts it: the main scene with the game manager, which
// builds level `level` on the first frame; the level scene takes over after it.
class ShippedLevels : public ShippedContentTest<> {
 protected:
  ShippedLevels() {
    runtime = std::make_unique<engine::Runtime>();
    engine::Services::SetSaveStore(&saves);
    ProxyManager::InitGlobalProxy();
    store->InstallSceneSource();
    levels = store->LoadData<ParkourLevelConfig>("levels");
  }

  // Level `level` built, its scene loaded and its group waiting in the shop.
  PlayerGroup* Build(int level) {
    // A fresh world for each level: the manager of an earlier build would stay in charge.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    engine::Services::SetSaveStore(&saves);
    engine::ApplyProjectSettings(store->project());
    GameManager::StartAtLevel(level);
    engine::SceneManager::Current().LoadNow("Main");
    runtime->Frame();  // the manager builds; the level scene replaces Main after this frame
    runtime->Frame();  // the level scene's objects start
    manager = GameManager::Instance();
    return PlayerGroup::Instance();
  }

  int LevelCount() const { return levels ? static_cast<int>(levels->resources.size()) : 0; }
  const ParkourLevel& Level(int level) const { return levels->resources[level]; }

  MemorySaveStore saves;
  std::unique_ptr<engine::Runtime> runtime;
  std::shared_ptr<const ParkourLevelConfig> levels;
  GameManager* manager = nullptr;
};

TEST_F(ShippedLevels, EachLevelHasItsPiecesAndTheLastIsTheHeaviest) {
  ASSERT_GE(LevelCount(), 12);
  bool someLevelMovesAGateAndARoadblock = false;
  std::vector<int> cubes;
  for (int n = 0; n < LevelCount(); ++n) {
    SCOPED_TRACE(Level(n).SceneName);
    int figures = 0, rainbows = 0, groups = 0, roadblocks = 0, finishes = 0;
    bool movingGate = false, movingRoadblock = false;
    for (const Placement& p : Level(n).PlacementList) {
      figures += p.type == PlacementType::PixelObject;
      rainbows += p.type == PlacementType::RainbowWall;
      groups += p.type == PlacementType::WallGroup;
      roadblocks += p.type == PlacementType::Roadblock;
      finishes += p.type == PlacementType::EndPoint;
      movingGate |= p.type == PlacementType::Wall && p.wallMoveAble;
      movingRoadblock |= p.type == PlacementType::Roadblock && p.roadblockMoveAble;
    }
    EXPECT_GE(figures, 2);
    EXPECT_GE(rainbows, 1);
    EXPECT_GE(groups, 1);
    EXPECT_GE(roadblocks, 1);
    EXPECT_EQ(finishes, 1);
    someLevelMovesAGateAndARoadblock |= movingGate && movingRoadblock;
    ASSERT_NE(Build(n), nullptr);
    cubes.push_back(manager->totalPixelCount);
  }
  EXPECT_TRUE(someLevelMovesAGateAndARoadblock);
  EXPECT_GE(cubes.back(), kHeaviestCubes);
  EXPECT_EQ(*std::max_element(cubes.begin(), cubes.end()), cubes.back());
}

TEST_F(ShippedLevels, GatesStandFarEnoughApartAndNoLevelCanGrowPastTheRoster) {
  for (int n = 0; n < LevelCount(); ++n) {
    SCOPED_TRACE(Level(n).SceneName);
    ASSERT_NE(Build(n), nullptr);
    // Each add-runner gate adds one runner whatever its number; a group acts through one gate.
    std::vector<float> gateRows;
    int roster = 1;
    for (engine::Transform* piece : manager->transform().children()) {
      std::vector<AddSawNumWall*> adders;
      piece->object().GetComponentsInSubtree(adders);
      std::vector<Wall*> gates;
      piece->object().GetComponentsInSubtree(gates);
      if (gates.empty()) continue;
      gateRows.push_back(piece->position().z);
      if (!adders.empty()) roster += 1;
    }
    EXPECT_LE(roster, kMaxRoster);
    std::sort(gateRows.begin(), gateRows.end());
    for (size_t i = 1; i < gateRows.size(); ++i)
      EXPECT_GE(gateRows[i] - gateRows[i - 1], kMinGateSpacing) << "gates at z " << gateRows[i];
  }
}

TEST_F(ShippedLevels, EveryTriggerIsDeepEnoughForTheRunnersSpeed) {
  // At least two physics steps of the forward run inside every gate, finish and multiplier.
  const float minDepth = 2.0f * PlayerGroup().MoveSpeed * store->project().fixedTimestep;
  for (int n = 0; n < LevelCount(); ++n) {
    SCOPED_TRACE(Level(n).SceneName);
    ASSERT_NE(Build(n), nullptr);
    std::vector<engine::BoxCollider*> boxes;
    manager->object().GetComponentsInSubtree(boxes);
    int triggers = 0;
    for (engine::BoxCollider* box : boxes) {
      if (!box->isTrigger()) continue;
      ++triggers;
      EXPECT_GE(box->size().z * box->transform().lossyScale().z, minDepth) << box->object().name();
      EXPECT_EQ(box->object().layer(), engine::Physics::NameToLayer("Gate"))
          << box->object().name();
    }
    EXPECT_GT(triggers, 11);  // the finish and its ten multipliers, and gates
  }
}

TEST_F(ShippedLevels, TheCameraStandsBackFromTheGroupAndShowsTheTrackAheadAndItsLabels) {
  for (int n = 0; n < LevelCount(); ++n) {
    SCOPED_TRACE(Level(n).SceneName);
    PlayerGroup* group = Build(n);
    ASSERT_NE(group, nullptr);
    CameraManager* cameraManager = CameraManager::Instance();
    ASSERT_NE(cameraManager, nullptr);
    EXPECT_EQ(cameraManager->FollowTarget.Get(), &group->object());
    const glm::vec3 at = group->transform().position();
    const float distance = glm::length(cameraManager->transform().position() - at);
    EXPECT_GT(distance, 100.0f);
    EXPECT_LT(distance, 140.0f);
    const auto view = engine::CameraProjection::Of(*cameraManager->cam, kScreen);
    for (glm::vec3 seen : {at + glm::vec3(0, 0, 150), at + glm::vec3(0, 0, -30)}) {
      const glm::vec3 p = view.WorldToViewportPoint(seen);
      EXPECT_TRUE(p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > 0) << seen.z;
    }
    // Every gate label 150 units ahead of the group: its digits (about 0.7 em) on the screen.
    std::vector<engine::TextRenderer*> labels;
    manager->object().GetComponentsInSubtree(labels);
    for (engine::TextRenderer* label : labels) {
      engine::Transform* gate = label->transform().parent();
      while (gate && !gate->object().GetComponent<Wall>()) gate = gate->parent();
      if (!gate) continue;
      const glm::vec3 local = label->transform().position() - gate->position();
      const glm::vec3 centre = at + glm::vec3(local.x, local.y, 150.0f);
      const float cap = 0.7f * label->fontSize * label->transform().lossyScale().y;
      const float pixels = view.WorldToScreenPoint(centre + glm::vec3(0, cap / 2, 0)).y -
                           view.WorldToScreenPoint(centre - glm::vec3(0, cap / 2, 0)).y;
      EXPECT_GE(pixels, 14.0f) << gate->object().name();
    }
  }
}

TEST_F(ShippedLevels, AGroupDrivenStraightReachesTheFinishWithinTheLevelsTimeBudget) {
  for (int n = 0; n < LevelCount(); ++n) {
    SCOPED_TRACE(Level(n).SceneName);
    PlayerGroup* group = Build(n);
    ASSERT_NE(group, nullptr);
    group->InitialInfo(0, 0, 3, GameManager::GetSawItem(0));
    const bool heaviest = n == LevelCount() - 1;
    const int maxFrames = static_cast<int>((heaviest ? kMaxHeaviestSeconds : kMaxSeconds) * 60.0);
    int frames = 0;
    // Until the win stop at the multiplier gate earned, or a loss.
    while (!(group->IsEnd && group->VerticalSpeedRate == 0.0f) && group->MoveAble() &&
           frames < maxFrames) {
      runtime->Frame();
      ++frames;
    }
    EXPECT_TRUE(group->IsEnd && group->VerticalSpeedRate == 0.0f)
        << "after " << frames / 60.0 << " s at z " << group->transform().position().z;
    EXPECT_FALSE(group->PlayerList.empty());
    EXPECT_GE(frames / 60.0, kMinSeconds);
    EXPECT_GT(group->HasDestroyPixelCount, 0);
  }
}

TEST_F(ShippedLevels, ADriftStopsAtARailWithTheOuterRunnerOnTheSandWhereEveryTollReachesIt) {
  const int railLayer = store->project().NameToLayer(kRailLayerName);
  std::vector<SpanAcross> tolls;
  for (const char* name : {"GateGroupTollSpin3", "GateGroupTollBlades3", "GateGroupTollLength3",
                           "GateGroupTollRunners3"}) {
    const engine::TemplatePtr toll = store->LoadTemplate(name);
    ASSERT_TRUE(toll) << name;
    tolls.push_back(PieceSpanAcross(*toll).value());
  }
  for (int n = 0; n < LevelCount(); ++n) {
    SCOPED_TRACE(Level(n).SceneName);
    const engine::TemplatePtr scene = store->LoadScene(Level(n).SceneName);
    ASSERT_TRUE(scene);
    const SpanAcross lane = LaneBetweenRails(*scene, railLayer);
    const int ground = scene->prototype().FindPath("Stage/Track/Ground", -1);
    ASSERT_GE(ground, 0);
    const float sand = scene->prototype().nodes[static_cast<size_t>(ground)].scale.x / 2.0f;
    // The group waits in the shop: it does not run forward, and still steers.
    PlayerGroup* group = Build(n);
    ASSERT_NE(group, nullptr);
    for (size_t roster = 1; roster <= kMaxRoster; ++roster) {
      if (group->PlayerList.size() < roster) group->AddPlayer(1);
      for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(testing::Message() << roster << " runners, side " << side);
        // One drag and the finger held still: the sideways speed goes on until a contact.
        if (side > 0)
          group->MoveRigth();
        else
          group->MoveLeft();
        for (int i = 0; i < 180; ++i) runtime->Frame();
        float outer = 0.0f, half = 0.0f;
        for (const engine::Ref<Player>& runner : group->PlayerList) {
          const float x = runner->transform().position().x;
          if (side * x > side * outer || outer == 0.0f) outer = x;
          const auto* box = runner->object().GetComponent<engine::BoxCollider>();
          half = box->size().x * runner->transform().lossyScale().x / 2.0f;
        }
        const float rail = side > 0 ? lane.right : lane.left;
        // Resting against the rail, on the sand.
        EXPECT_NEAR(outer + side * half, rail, 1.0f);
        EXPECT_LE(side * outer + half, sand + 0.1f);
        for (const SpanAcross& toll : tolls) {
          if (side > 0)
            EXPECT_GT(toll.right, outer - half);
          else
            EXPECT_LT(toll.left, outer + half);
        }
      }
    }
    EXPECT_EQ(group->PlayerList.size(), static_cast<size_t>(kMaxRoster));
  }
}

}  // namespace
