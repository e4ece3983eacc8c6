#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/core/player_data_proxy.h"
#include "game/level/game_manager.h"
#include "game/runner/saw.h"
#include "game/sandbox/gear.h"
#include "game/sandbox/pin_ball_manager.h"
#include "game/sandbox/rotate_x.h"
#include "game/sandbox/sandbox_fixture.h"
#include "game/sandbox/saw_group.h"
#include "game/sandbox/saw_manager.h"
#include "game/sandbox/ui_pin_ball.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Read from the physics body, so it shows the real motion and not the MoveSpeed setting.
float SpeedOf(const Saw& saw) {
  return glm::length(saw.rb->velocity());
}

// Looks the screen up afresh on each call, because it can be hidden and opened again. Gives
// nullptr when it is not listed, is already destroyed or is of another type.
UIPinBall* Screen() {
  const auto& open = UIManager::UIList();
  const auto found = open.find(UIDict::UIPinBall);
  return found == open.end() ? nullptr : dynamic_cast<UIPinBall*>(found->second.Get());
}

// The turn about the world up axis, in degrees from 0 up to 360.
float Heading(const glm::quat& rotation) {
  // The turned z axis gives the heading: 0 along +z and 90 along +x. atan2 answers from -180 to
  // 180, so a heading of -90 becomes 270.
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// The shorter way round the circle: 359.99 and 0 are 0.01 apart, not 359.99.
float AngleApart(float a, float b) {
  const float apart = std::fmod(std::abs(a - b), 360.0f);
  return std::min(apart, 360.0f - apart);
}

using Sandbox = SandboxTest;

TEST_F(Sandbox, TheStartSceneLoadsDemo01AndItsManagerLivesOn) {
  PinBallManager* manager = PinBallManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(Find("Arena"), nullptr) << "demo01 is loaded";
  EXPECT_NE(Spawner(), nullptr);
  EXPECT_NE(Group(), nullptr);
  ASSERT_NE(Screen(), nullptr) << "the spawner opened the sandbox screen";
  EXPECT_EQ(Screen()->transform().parent(), &UIManager::Instance()->StaticLayer->transform());
  // Half a second of frames after the scene change shows that the manager outlives the start scene
  // it came from.
  Run(0.5);
  EXPECT_EQ(PinBallManager::Instance(), manager);
  EXPECT_GE(CubesLeft(), 1);
}

TEST_F(Sandbox, ThreeAddSawPressesGiveThreeTwoBladedSawsAtSpawnPoints) {
  SawManager* spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(Screen(), nullptr);
  std::vector<glm::vec3> points;
  for (const Ref<SceneObject>& point : spawner->PointList)
    points.push_back(point->transform().position());
  ASSERT_EQ(points.size(), 3u);
  const SawItem model = GameManager::GetSawItem(0);
  std::set<size_t> used;
  for (int press = 0; press < 3; ++press) Screen()->AddSaw();
  ASSERT_EQ(spawner->SawList.size(), 3u);
  for (const Ref<Saw>& saw : spawner->SawList) {
    ASSERT_TRUE(saw);
    EXPECT_EQ(saw->transform().parent(), &spawner->transform());
    EXPECT_EQ(saw->num, 2);
    EXPECT_EQ(saw->bladeList.size(), 2u);
    EXPECT_EQ(saw->PlatformTemplate, model.Platform);
    EXPECT_EQ(saw->BladeTemplate, model.BladeList.at(0));
    EXPECT_EQ(saw->MoveSpeed, model.MoveSpeed);
    EXPECT_EQ(saw->RotationSpeed, model.RotationSpeed);
    EXPECT_NEAR(SpeedOf(*saw), model.MoveSpeed, 1e-3f);
    size_t at = points.size();
    for (size_t i = 0; i < points.size(); ++i) {
      if (glm::length(saw->transform().position() - points[i]) < 1e-4f) at = i;
    }
    EXPECT_LT(at, points.size()) << "every saw starts at a spawn point";
    used.insert(at);
  }
  // Every saw carries a trail at its centre.
  for (const Ref<Saw>& saw : spawner->SawList) {
    int trails = 0;
    for (const engine::Transform* child : saw->transform().children()) {
      if (child->object().name() == spawner->TrailTemplate->name()) {
        ++trails;
        EXPECT_EQ(child->localPosition(), glm::vec3(0.0f));
      }
    }
    EXPECT_EQ(trails, 1);
  }
}

TEST_F(Sandbox, SpawnPointsAreChosenAtRandomFromTheWholeList) {
  SawManager* spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(Screen(), nullptr);
  std::set<std::pair<int, int>> starts;
  // With three points, 30 draws leave one out about once in 60,000 runs of luck, and the fixed
  // seed makes the result repeatable.
  for (int press = 0; press < 30; ++press) {
    Screen()->AddSaw();
    const glm::vec3 at = spawner->SawList.back()->transform().position();
    // Positions are keyed in tenths of a unit, so tiny float differences do not count as separate
    // starts.
    starts.insert(
        {static_cast<int>(std::lround(at.x * 10)), static_cast<int>(std::lround(at.z * 10))});
  }
  EXPECT_EQ(starts.size(), spawner->PointList.size());
}

// Blades added before, between and after spawns: every saw of the spawner always has the
// spawner's count, evenly spaced.
TEST_F(Sandbox, AddBladeRaisesTheCountOfEverySawAndOfEverySawToCome) {
  SawManager* spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(Screen(), nullptr);
  struct Step {
    const char* press;
    int32_t blades;  // the count every saw has afterwards
  };
  // The count starts at 2. The first press comes while there are no saws and must still show in
  // the saws made later; the second blade press must also reach the two saws already flying.
  const Step steps[] = {{"blade", 3}, {"saw", 3}, {"saw", 3}, {"blade", 4}, {"saw", 4}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    if (std::string(step.press) == "saw") {
      Screen()->AddSaw();
    } else {
      Screen()->AddBlade();
    }
    EXPECT_EQ(spawner->sawInfo.bladeNum, step.blades);
    for (const Ref<Saw>& saw : spawner->SawList) {
      EXPECT_EQ(saw->num, step.blades);
      ASSERT_EQ(saw->bladeList.size(), static_cast<size_t>(step.blades));
      for (size_t i = 0; i < saw->bladeList.size(); ++i) {
        const glm::quat local = saw->bladeList[i]->transform().localRotation();
        // Blade i belongs at i / count of a full turn: 0, 120 and 240 degrees for three blades,
        // and steps of 90 for four. Measuring the angle apart keeps a blade at 359.999 from
        // failing against 0.
        EXPECT_LT(AngleApart(Heading(local), 360.0f * static_cast<float>(i) / step.blades), 1e-2f);
      }
    }
  }
  EXPECT_EQ(spawner->SawList.size(), 3u);
  EXPECT_EQ(SawsUnder(*Group()).size(), 1u) << "the buttons leave the lone saw alone";
  EXPECT_EQ(SawsUnder(*Group()).front()->num, 5);
}

TEST_F(Sandbox, TheGroupPutsOutOneFiveBladedSawAThousandTimesFasterThanItsModel) {
  SawGroup* group = Group();
  ASSERT_NE(group, nullptr);
  const SawItem model = PinBallManager::GetSawItem(0);
  // A second of play gives the group time to put out more saws, which it must not do.
  Run(1.0);
  const std::vector<Saw*> saws = SawsUnder(*group);
  ASSERT_EQ(saws.size(), 1u);
  EXPECT_EQ(saws[0]->num, 5);
  EXPECT_EQ(saws[0]->bladeList.size(), 5u);
  EXPECT_EQ(saws[0]->PlatformTemplate, model.Platform);
  EXPECT_EQ(saws[0]->BladeTemplate, model.BladeList.at(0));
  EXPECT_FLOAT_EQ(saws[0]->MoveSpeed, model.MoveSpeed * 1000.0f);
  EXPECT_NEAR(SpeedOf(*saws[0]), model.MoveSpeed * 1000.0f, 1e-2f);
}

TEST_F(Sandbox, ScreenHideForgetsTheScreenAndDestroysIt) {
  UIPinBall* screen = Screen();
  ASSERT_NE(screen, nullptr);
  const Ref<SceneObject> object(&screen->object());
  screen->Hide();
  EXPECT_EQ(UIManager::UIList().count(UIDict::UIPinBall), 0u);
  runtime.Frame();
  EXPECT_FALSE(object);
  UIManager::Instance()->ShowUIPinBall();
  EXPECT_NE(Screen(), nullptr) << "a hidden screen can be opened again";
}

TEST_F(Sandbox, GearsAndRollersTurnAtTheirRates) {
  // Decorations made in code beside the shipped ones, one per case.
  struct Case {
    int32_t direction;  // 0: a roller
    glm::vec3 axis;
    float degreesPerSecond;
  };
  const Case cases[] = {{1, {0, 1, 0}, 100.0f},
                        {-2, {0, 1, 0}, -200.0f},
                        {3, {0, 1, 0}, 300.0f},
                        {0, {1, 0, 0}, 360.0f}};
  std::vector<Ref<SceneObject>> spinners;
  for (const Case& c : cases) {
    SceneObject* object = engine::CreateSceneObject("Spinner");
    object->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});  // turns add to the pose
    if (c.direction == 0) {
      object->AddComponent<RotateX>();
    } else {
      object->AddComponent<Gear>()->direction = c.direction;
    }
    spinners.emplace_back(object);
  }
  Run(0.1);  // Start runs and the tweens are under way
  std::vector<glm::quat> before;
  for (const Ref<SceneObject>& spinner : spinners)
    before.push_back(spinner->transform().rotation());
  // 0.45 s is no whole turn of any of them, so both the rate and the sense show.
  Run(0.45);
  for (size_t i = 0; i < spinners.size(); ++i) {
    SCOPED_TRACE(cases[i].direction);
    const glm::quat expected =
        glm::angleAxis(glm::radians(cases[i].degreesPerSecond * 0.45f), cases[i].axis) * before[i];
    const glm::quat actual = spinners[i]->transform().rotation();
    const float cosine = std::min(1.0f, std::abs(glm::dot(actual, expected)));
    EXPECT_LT(glm::degrees(2.0f * std::acos(cosine)), 1.0f);
  }
}

TEST_F(Sandbox, PinBallManagerCopiesItsOwnModelsWithoutTheWallIcon) {
  const SawConfig& catalogue = PinBallManager::SawConfig();
  ASSERT_FALSE(catalogue.resources.empty());
  const SawItem& entry = catalogue.resources[0];
  // Without a picture in the entry, the check that the copy has none would pass without proving
  // anything.
  ASSERT_TRUE(entry.WallIcon) << "the test needs a model with a gate picture";
  SawItem copy = PinBallManager::GetSawItem(0);
  EXPECT_EQ(copy.Remark, entry.Remark);
  EXPECT_EQ(copy.MoveSpeed, entry.MoveSpeed);
  EXPECT_EQ(copy.Attack, entry.Attack);
  EXPECT_EQ(copy.RotationSpeed, entry.RotationSpeed);
  EXPECT_EQ(copy.Icon, entry.Icon);
  EXPECT_EQ(copy.Platform, entry.Platform);
  EXPECT_EQ(copy.BladeList, entry.BladeList);
  EXPECT_EQ(copy.Price, entry.Price);
  EXPECT_FALSE(copy.WallIcon);
  EXPECT_EQ(copy.id, 0);
  // Changing the copy must leave the catalogue alone, so a second request still returns the old
  // speed.
  copy.RotationSpeed += 5.0f;
  EXPECT_NE(PinBallManager::GetSawItem(0).RotationSpeed, copy.RotationSpeed);
  // Addresses are compared, because these accessors must hand out the manager's own objects and
  // not copies.
  EXPECT_EQ(&PinBallManager::SawConfig(), PinBallManager::Instance()->m_SawConfig.get());
  EXPECT_EQ(&PinBallManager::ParkourLevelConfig(),
            PinBallManager::Instance()->m_ParkourLevelConfig.get());

  // An index outside the catalogue is logged and gives the starting model.
  const SawItem outside = PinBallManager::GetSawItem(static_cast<int>(catalogue.resources.size()));
  EXPECT_EQ(outside.Remark, entry.Remark);
  EXPECT_EQ(log.CountContaining("PinBallManager.GetSawItem: no saw model"), 1u);
}

}  // namespace
