#include "game/runner/saw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_drawer.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/setup/engine_setup.h"
#include "game/catalogue/saw_config.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/pixel_cube.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Saws built from the shipped saw models and the shipped free-saw template.
class SawTest : public ShippedContentTest<> {
 protected:
  SawTest() {
    engine::ApplyProjectSettings(store->project());
    saws = store->LoadData<SawConfig>("saws");
    EXPECT_TRUE(saws && saws->resources.size() >= 2);
  }

  const SawItem& Model(size_t id) const { return saws->resources.at(id); }

  // A free saw, not yet built or moving.
  Saw* Spawn(glm::vec3 position = glm::vec3(0.0f)) {
    SceneObject* object = engine::Instantiate(store->LoadTemplate("FreeSaw"));
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    return object->GetComponent<Saw>();
  }

  // Leaves the saw without motion: it has a platform and blades, but flies only after InitialMove.
  Saw* Build(int32_t blades) {
    Saw* saw = Spawn();
    if (saw) saw->ReFabricate(Model(0).Platform, Model(0).BladeList[0], blades);
    return saw;
  }

  void RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 1.1 seconds is 66 frames even if the product
    // comes out just under 66.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }

  engine::Runtime runtime;
  std::shared_ptr<const SawConfig> saws;
};

// The blades' turn about the saw's up axis, in degrees from 0 up to 360; each blade must be
// turned about that axis alone and sit at the saw's origin.
std::vector<float> BladeAngles(const Saw& saw) {
  std::vector<float> angles;
  for (const Ref<SceneObject>& blade : saw.bladeList) {
    const engine::Transform& t = blade->transform();
    EXPECT_EQ(t.parent(), &saw.transform());
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
    const glm::quat q = t.localRotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
    float degrees = glm::degrees(2.0f * std::atan2(q.y, q.w));
    if (degrees < -0.01f) degrees += 360.0f;
    angles.push_back(degrees);
  }
  return angles;
}

void ExpectAngles(const Saw& saw, const std::vector<float>& expected) {
  const std::vector<float> angles = BladeAngles(saw);
  ASSERT_EQ(angles.size(), expected.size());
  for (size_t i = 0; i < angles.size(); ++i) {
    // Measures the shorter way round the circle, so 359.9995 against 0 is 0.0005 apart, and an
    // expected 360 matches a blade at 0.
    const float apart = std::fmod(std::abs(angles[i] - expected[i]), 360.0f);
    EXPECT_NEAR(std::min(apart, 360.0f - apart), 0.0f, 1e-3f)
        << "blade " << i << " at " << angles[i];
  }
}

TEST_F(SawTest, ReFabricateBuildsThePlatformAndFansTheBladesOut) {
  struct Case {
    int32_t num;
    std::vector<float> angles;
  };
  // The spacing is 360 divided by the count, with the first blade at 0. With no blades the
  // platform is still built and is the only child.
  for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{3, {0, 120, 240}}}) {
    SCOPED_TRACE(c.num);
    Saw* saw = Build(c.num);
    ASSERT_NE(saw, nullptr);
    ASSERT_TRUE(saw->platform);
    EXPECT_EQ(saw->platform->transform().parent(), &saw->transform());
    EXPECT_EQ(saw->platform->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(saw->platform->name(), Model(0).Platform->name());
    EXPECT_EQ(saw->num, c.num);
    EXPECT_EQ(saw->PlatformTemplate, Model(0).Platform);
    EXPECT_EQ(saw->BladeTemplate, Model(0).BladeList[0]);
    ExpectAngles(*saw, c.angles);
    EXPECT_EQ(saw->transform().childCount(), 1 + c.num);
  }
}

// Each case builds a saw, changes its blade count and names which of the first blades survive,
// in their new list order.
TEST_F(SawTest, AddingAndCuttingBladesReSpacesTheWholeFan) {
  struct Case {
    const char* name;
    int32_t start;
    bool add;
    int32_t by;
    int32_t num;
    std::vector<size_t> survivors;  // indices into the first list, in new list order
    std::vector<float> angles;
  };
  const Case cases[] = {
      {"add 1 to 3", 3, true, 1, 4, {0, 1, 2}, {0, 90, 180, 270}},
      {"add 2 to 3", 3, true, 2, 5, {0, 1, 2}, {0, 72, 144, 216, 288}},
      {"add -1 to 4", 4, true, -1, 3, {0, 1, 2, 3}, {0, 120, 240, 360}},
      {"cut 1 of 4", 4, false, 1, 3, {1, 2, 3}, {0, 120, 240}},
      {"cut 2 of 5", 5, false, 2, 3, {2, 3, 4}, {0, 120, 240}},
      {"cut 6 of 5", 5, false, 6, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Saw* saw = Build(c.start);
    ASSERT_NE(saw, nullptr);
    const std::vector<Ref<SceneObject>> before = saw->bladeList;
    if (c.add) {
      saw->AddBlade(c.by);
    } else {
      saw->CutBlade(c.by);
    }
    EXPECT_EQ(saw->num, c.num);
    ExpectAngles(*saw, c.angles);
    for (size_t i = 0; i < c.survivors.size(); ++i) {
      EXPECT_EQ(saw->bladeList.at(i), before.at(c.survivors[i])) << i;
    }
    runtime.Frame();  // destruction takes effect at the end of the frame
    int live = 0;
    for (const Ref<SceneObject>& blade : before) live += blade ? 1 : 0;
    EXPECT_EQ(live, static_cast<int>(c.survivors.size()));
    EXPECT_EQ(saw->transform().childCount(), 1 + static_cast<int>(saw->bladeList.size()));
  }
}

TEST_F(SawTest, ChangeBladeKeepsThePlatformAndRebuildsEveryBlade) {
  Saw* saw = Build(4);
  ASSERT_NE(saw, nullptr);
  const Ref<SceneObject> platform = saw->platform;
  const std::vector<Ref<SceneObject>> before = saw->bladeList;
  saw->ChangeBlade(Model(0).BladeList[2]);
  runtime.Frame();
  EXPECT_TRUE(platform);
  EXPECT_EQ(saw->platform, platform);
  for (const Ref<SceneObject>& blade : before) EXPECT_FALSE(blade);
  ExpectAngles(*saw, {0, 90, 180, 270});
  for (const Ref<SceneObject>& blade : saw->bladeList) {
    EXPECT_EQ(blade->name(), Model(0).BladeList[2]->name());
  }
  EXPECT_EQ(saw->BladeTemplate, Model(0).BladeList[2]);
  EXPECT_EQ(saw->transform().childCount(), 5);
}

TEST_F(SawTest, ChangeSawReplacesPlatformAndBladesAndKeepsTheCount) {
  Saw* saw = Build(3);
  ASSERT_NE(saw, nullptr);
  const Ref<SceneObject> platform = saw->platform;
  const std::vector<Ref<SceneObject>> before = saw->bladeList;
  saw->ChangeSaw(Model(1).Platform, Model(1).BladeList[1]);
  runtime.Frame();
  EXPECT_FALSE(platform);
  ASSERT_TRUE(saw->platform);
  EXPECT_EQ(saw->platform->name(), Model(1).Platform->name());
  for (const Ref<SceneObject>& blade : before) EXPECT_FALSE(blade);
  EXPECT_EQ(saw->num, 3);
  ExpectAngles(*saw, {0, 120, 240});
  for (const Ref<SceneObject>& blade : saw->bladeList) {
    EXPECT_EQ(blade->name(), Model(1).BladeList[1]->name());
  }
  EXPECT_EQ(saw->transform().childCount(), 4);
}

float SpeedOf(const Saw& saw) {
  return glm::length(saw.rb->velocity());
}

// The heading about the world up axis, in degrees from 0 up to 360.
float HeadingOf(const glm::vec3& direction) {
  // Positive z is 0 degrees and positive x is 90; negative x comes out as -90 and is reported as
  // 270.
  const float degrees = glm::degrees(std::atan2(direction.x, direction.z));
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

TEST_F(SawTest, InitialMoveFliesLevelAtMoveSpeedInAHeadingTheSeedRepeats) {
  std::set<float> headings;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    float first = -1.0f;
    for (int run = 0; run < 2; ++run) {
      // Seeding right before the saw is built gives both runs the same draws, so they must find
      // the same heading.
      engine::Random::InitState(seed);
      Saw* saw = Build(2);
      ASSERT_NE(saw, nullptr);
      saw->InitialMove(12.5f, 2.0f);
      EXPECT_EQ(saw->MoveSpeed, 12.5f);
      EXPECT_EQ(saw->RotationSpeed, 2.0f);
      const glm::vec3 velocity = saw->rb->velocity();
      EXPECT_NEAR(glm::length(velocity), 12.5f, 1e-4f);
      EXPECT_NEAR(velocity.y, 0.0f, 1e-5f);
      const float heading = HeadingOf(velocity);
      EXPECT_NEAR(HeadingOf(saw->transform().forward()), heading, 1e-3f);
      EXPECT_NEAR(heading, std::round(heading), 1e-3f) << "a whole-degree heading";
      if (run == 0) first = heading;
      EXPECT_NEAR(heading, first, 1e-4f);
    }
    // Rounded, so that tiny float differences do not make one heading look like two. Five seeds
    // need to give only two different headings to rule out a fixed one.
    headings.insert(std::round(first));
  }
  EXPECT_GT(headings.size(), 1u) << "the heading must come from the seeded generator";
}

TEST_F(SawTest, InitialMoveSpinsTheBodyAFullTurnEveryRotationSpeedSeconds) {
  engine::Random::InitState(9);
  Saw* saw = Build(3);
  ASSERT_NE(saw, nullptr);
  // With a speed of 0 the saw stays in place and only the spin is measured.
  saw->InitialMove(0.0f, 2.0f);
  runtime.Frame();
  const float start = HeadingOf(saw->rb->rotation() * glm::vec3(0, 0, 1));
  // A quarter, a half and a whole turn on; a spin by the shortest way would not move at all.
  struct Case {
    double after;  // seconds since the first frame
    float turned;  // degrees
  };
  double elapsed = 0.0;
  for (const Case& c : {Case{0.5, 90.0f}, Case{1.0, 180.0f}, Case{2.0, 360.0f}}) {
    SCOPED_TRACE(c.turned);
    // The times count from the first frame, not from the case before, so only the difference is
    // run: 0.5, then 0.5, then 1 second.
    RunSeconds(c.after - elapsed);
    elapsed = c.after;
    const float body = HeadingOf(saw->rb->rotation() * glm::vec3(0, 0, 1));
    // Wraps the target and takes the shorter way round: a start of 300 plus 90 is 30, and a body
    // at 32 is 2 degrees off, not 358. At 2 seconds a turn one frame is 3 degrees, so the limit of
    // 8 allows for less than three frames.
    const float apart = std::fmod(std::abs(body - std::fmod(start + c.turned, 360.0f)), 360.0f);
    EXPECT_LT(std::min(apart, 360.0f - apart), 8.0f) << "body heading " << body;
    // The step writes the body's pose back to the saw's object.
    EXPECT_NEAR(HeadingOf(saw->transform().forward()), body, 1e-2f);
  }
}

// Four walls around the origin, `inner` units from it, 4 units thick.
void BuildArena(float inner, const engine::PhysicsMaterial& material) {
  const float thick = 4.0f;
  const float span = 2.0f * (inner + thick);
  struct Wall {
    glm::vec3 at, size;
  };
  for (const Wall& w : {Wall{{inner + thick / 2, 0, 0}, {thick, 6, span}},
                        Wall{{-inner - thick / 2, 0, 0}, {thick, 6, span}},
                        Wall{{0, 0, inner + thick / 2}, {span, 6, thick}},
                        Wall{{0, 0, -inner - thick / 2}, {span, 6, thick}}}) {
    SceneObject* wall = engine::CreateSceneObject("Wall");
    wall->transform().SetPosition(w.at);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(w.size);
    box->SetMaterial(material);
  }
}

// The trigger is wider than the ball, so it meets a wall a step or more before the bounce; the
// speed must hold through the bounce too, against a bouncy wall and a dead one alike.
TEST_F(SawTest, AFreeSawBouncingBetweenWallsKeepsExactlyItsMoveSpeed) {
  struct Case {
    const char* name;
    engine::PhysicsMaterial wall;
  };
  for (const Case& c : {Case{"bouncy walls", {0.0f, 1.0f}}, Case{"dead walls", {}}}) {
    SCOPED_TRACE(c.name);
    // Each case steps a runtime of its own, which is why the settings are applied again and the
    // loop calls fresh.Frame(): RunSeconds would step the fixture's runtime.
    engine::Runtime fresh;
    engine::ApplyProjectSettings(store->project());
    // The same seed for both kinds of wall gives the same starting direction, so the cases differ
    // only in the material.
    engine::Random::InitState(3);
    BuildArena(10.0f, c.wall);
    Saw* saw = Build(3);
    ASSERT_NE(saw, nullptr);
    saw->InitialMove(20.0f, 1.0f);
    int turns = 0;
    glm::vec3 direction = glm::normalize(saw->rb->velocity());
    for (int frame = 0; frame < 600; ++frame) {
      fresh.Frame();
      // Checked after every frame, so a loss of speed on the very frame of a bounce is caught even
      // if it is made up later.
      ASSERT_NEAR(SpeedOf(*saw), 20.0f, 1e-3f) << "frame " << frame;
      const glm::vec3 now = glm::normalize(saw->rb->velocity());
      // A dot below 0.999 is a change of direction of more than about 2.5 degrees, which counts as
      // a bounce.
      turns += glm::dot(now, direction) < 0.999f ? 1 : 0;
      direction = now;
      const glm::vec3 at = saw->transform().position();
      ASSERT_LT(std::max(std::abs(at.x), std::abs(at.z)), 10.0f) << "frame " << frame;
      EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    }
    // 600 frames at 20 units a second cover 200 units, about ten crossings even straight from wall
    // to wall.
    EXPECT_GE(turns, 8) << "ten seconds at 20 across 20 units bounce many times";
  }
}

// Cubes along the saw's path and beside it. The first cube struck is 5 units ahead; every cube
// within 5 units of it flies at once, the ones beside the path that the saw never touches
// included, and a cube 7 units beside it stays.
TEST_F(SawTest, AFreeSawStrikingACubeKnocksOffEveryCubeWithinFiveUnitsOfIt) {
  engine::Random::InitState(5);
  Saw* saw = Build(3);
  ASSERT_NE(saw, nullptr);
  saw->InitialMove(10.0f, 1.0f);
  const glm::vec3 ahead = glm::normalize(saw->rb->velocity());
  const glm::vec3 beside = glm::cross(glm::vec3(0, 1, 0), ahead);
  const glm::vec3 first = ahead * 5.0f;
  struct Placed {
    const char* name;
    glm::vec3 at;
    bool flies;
  };
  const Placed placed[] = {
      {"first struck", first, true},
      {"2 on", first + ahead * 2.0f, true},
      {"4.9 on", first + ahead * 4.9f, true},
      {"4.5 beside", first + beside * 4.5f, true},
      {"7 beside", first + beside * 7.0f, false},
      {"7 on the other side", first - beside * 7.0f, false},
  };
  const engine::TemplatePtr cubeTemplate = store->LoadTemplate("PixelCube");
  std::vector<Ref<PixelCube>> cubes;
  for (const Placed& p : placed) {
    SceneObject* cube = engine::Instantiate(cubeTemplate);
    ASSERT_NE(cube, nullptr);
    cube->transform().SetPosition(p.at);
    cubes.emplace_back(cube->GetComponent<PixelCube>());
  }
  const engine::Color shade = cubes[0]->GreyColor.ToColor();
  auto colliderOn = [](const Ref<PixelCube>& cube) {
    return cube->GetComponent<engine::Collider>()->enabled();
  };
  int frame = 0;
  while (colliderOn(cubes[0]) && frame++ < 60) runtime.Frame();
  ASSERT_FALSE(colliderOn(cubes[0])) << "the saw never reached the first cube";
  EXPECT_NEAR(SpeedOf(*saw), 10.0f, 1e-3f);
  for (size_t i = 0; i < cubes.size(); ++i) {
    SCOPED_TRACE(placed[i].name);
    EXPECT_EQ(colliderOn(cubes[i]), !placed[i].flies);
    EXPECT_FALSE(cubes[i]->IsCollider) << "a free saw's knock is not a runner's";
    EXPECT_NE(cubes[i]->GetComponent<engine::MeshDrawer>()->material.GetColor("_SColor"), shade);
  }
  RunSeconds(1.1);
  for (size_t i = 0; i < cubes.size(); ++i) {
    SCOPED_TRACE(placed[i].name);
    EXPECT_EQ(static_cast<bool>(cubes[i]), !placed[i].flies);
  }
}

using SawContent = GameContentTest;

TEST_F(SawContent, AuthoredFieldsLoadAndBadValuesNameTheirField) {
  struct Case {
    const char* fields;
    const char* problem;  // empty when the template loads
  };
  const Case cases[] = {
      {R"("num": 4, "MoveSpeed": 3.5, "RotationSpeed": 0.5)", ""},
      {R"("num": -1)",
       "templates/S.json: /components/0/num: a saw cannot have fewer than 0 blades"},
      {R"("MoveSpeed": -2)",
       "templates/S.json: /components/0/MoveSpeed: a speed cannot be negative"},
      {R"("RotationSpeed": -1)",
       "templates/S.json: /components/0/RotationSpeed: a turn cannot take negative time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // A new source and store for each case, so the problem list holds this case's problems alone.
    // The project is taken over from the fixture's store.
    auto source = std::make_unique<engine::MemorySource>();
    source->Add("templates/S.json",
                std::string(R"({"components": [{"type": "Saw", )") + c.fields + "}]}");
    engine::AssetStore fresh(std::move(source), registry);
    fresh.SetProject(store->project());
    const engine::TemplatePtr loaded = fresh.LoadTemplate("S");
    std::vector<std::string> problems;
    for (const engine::ContentProblem& p : fresh.problems()) problems.push_back(p.Format());
    if (*c.problem == '\0') {
      ASSERT_TRUE(loaded) << ::testing::PrintToString(problems);
      // Read from the loaded template itself, without making an instance, so these are the
      // authored values as parsed.
      const Saw* saw = loaded->RootComponent<Saw>();
      ASSERT_NE(saw, nullptr);
      EXPECT_EQ(saw->num, 4);
      EXPECT_EQ(saw->MoveSpeed, 3.5f);
      EXPECT_EQ(saw->RotationSpeed, 0.5f);
    } else {
      EXPECT_FALSE(loaded);
      // Compares the whole list, so a second problem reported for the same field would fail as
      // well.
      EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
  }
}

}  // namespace
