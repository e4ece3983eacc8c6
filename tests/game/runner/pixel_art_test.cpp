#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/template.h"
#include "engine/motion/tween_service.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/pixel_object.h"

namespace {

using engine::Color32;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
// With alpha 0 this pixel builds no cube, so it serves as a gap in the pictures.
constexpr Color32 kClear{0, 0, 0, 0};

class PixelArt : public GameContentTest {
 protected:
  PixelArt() {
    engine::Random::InitState(7);
    files->Add("templates/Cube.json", R"({"layer": "PixelCube", "components": [
      {"type": "PixelCube", "GreyColor": [100, 110, 120, 255]},
      {"type": "MeshDrawer", "material": {"main": "_SColor", "colors": {"_SColor": "#FFFFFF"}}},
      {"type": "TrailRenderer"},
      {"type": "BoxCollider"}]})");
  }

  // A figure template over a picture given bottom row first; returns the built figure.
  PixelObject* Build(int width, int height, std::vector<Color32> bottomFirst,
                     const std::string& fields = "") {
    const std::string name = "Figure" + std::to_string(++m_figures);
    files->Add("pictures/" + name + ".png",
               engine::EncodePng(engine::Picture(name, width, height, std::move(bottomFirst))));
    files->Add("templates/" + name + ".json",
               R"({"components": [{"type": "PixelObject", "Map": {"picture": ")" + name +
                   R"("}, "Cube": {"template": "Cube"})" + fields + "}]}");
    engine::SceneObject* figure = engine::Instantiate(store->LoadTemplate(name));
    EXPECT_NE(figure, nullptr) << ::testing::PrintToString(Problems());
    return figure ? figure->GetComponent<PixelObject>() : nullptr;
  }

  static std::vector<engine::SceneObject*> Cubes(const PixelObject& figure) {
    std::vector<engine::SceneObject*> cubes;
    for (engine::Transform* child : figure.transform().children())
      cubes.push_back(&child->object());
    return cubes;
  }

  void RunSeconds(double seconds) {
    // Seconds become whole frames at 60 per second, rounded to the nearest: 0.45 s is 27 frames.
    // The added 0.5 keeps a product just below a whole number from losing a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }

 private:
  int m_figures = 0;
};

TEST_F(PixelArt, CubeCountFollowsOpaquePixelsAndLayer) {
  struct Case {
    int layer;
    size_t cubes;
  };
  // Three of the four pixels are opaque, so the count is 3 × layer; 0 and negative layers count as
  // 1.
  for (const Case& c : {Case{1, 3}, Case{3, 9}, Case{0, 3}, Case{-2, 3}, Case{2, 6}}) {
    SCOPED_TRACE(c.layer);
    PixelObject* figure =
        Build(2, 2, {kRed, kClear, kGreen, kBlue}, ", \"layer\": " + std::to_string(c.layer));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(static_cast<size_t>(figure->transform().childCount()), c.cubes);
  }
}

TEST_F(PixelArt, APixelNotFullyOpaqueBuildsNoCubeButIsRecorded) {
  const Color32 almost{10, 20, 30, 252};  // alpha 0.988
  PixelObject* figure = Build(2, 1, {almost, kRed});
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->transform().childCount(), 1);
  ASSERT_EQ(figure->pixels.size(), 2u);
  // The pixel list covers the whole picture, so it has two entries although only one cube was
  // built.
  EXPECT_EQ(figure->pixels[0], almost.ToColor());
  EXPECT_EQ(figure->width, 2);
  EXPECT_EQ(figure->height, 1);
}

TEST_F(PixelArt, PixelsAreRecordedTopRowFirst) {
  PixelObject* figure = Build(2, 2, {kRed, kGreen, kBlue, kClear});
  ASSERT_NE(figure, nullptr);
  // The picture is given bottom row first as red, green, then blue, clear; the record turns the
  // rows round but keeps the order within each row, the clear pixel included.
  EXPECT_EQ(figure->pixels, (std::vector<engine::Color>{kBlue.ToColor(), kClear.ToColor(),
                                                        kRed.ToColor(), kGreen.ToColor()}));
}

TEST_F(PixelArt, ColumnsRunAlongXAndRowsAlongZFromTheStartPosition) {
  // Width 4, height 2: columns at x = -2..1, the bottom row at the smaller z.
  PixelObject* figure =
      Build(4, 2, {kRed, kRed, kRed, kRed, kBlue, kClear, kClear, kClear}, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->StartPosition, glm::vec3(-2.0f, 0.5f, -1.0f));
  std::set<float> xs;
  for (engine::SceneObject* cube : Cubes(*figure)) {
    const glm::vec3 p = cube->transform().localPosition();
    xs.insert(p.x);
    const bool blue = cube->GetComponent<engine::MeshDrawer>()->material.color() == kBlue.ToColor();
    EXPECT_EQ(p.z, blue ? 0.0f : -1.0f);
    EXPECT_EQ(cube->transform().localScale(), glm::vec3(1.0f));
  }
  EXPECT_EQ(xs, (std::set<float>{-2.0f, -1.0f, 0.0f, 1.0f}));
}

TEST_F(PixelArt, StackedCubesStandAtHalfHeights) {
  PixelObject* figure = Build(1, 1, {kRed}, ", \"layer\": 3");
  ASSERT_NE(figure, nullptr);
  std::vector<float> heights;
  for (engine::SceneObject* cube : Cubes(*figure))
    heights.push_back(cube->transform().localPosition().y);
  EXPECT_EQ(heights, (std::vector<float>{0.5f, 1.5f, 2.5f}));
}

TEST_F(PixelArt, SingleCubesAreRaisedByARandomOffsetWithinTheScaleRange) {
  std::vector<Color32> pixels(64, kGreen);
  PixelObject* figure = Build(8, 8, pixels);
  ASSERT_NE(figure, nullptr);
  std::set<float> heights;
  for (engine::SceneObject* cube : Cubes(*figure)) {
    const float y = cube->transform().localPosition().y;
    EXPECT_GE(y, 0.63f - 1e-6f);
    EXPECT_LE(y, 0.65f + 1e-6f);
    heights.insert(y);
  }
  EXPECT_GT(heights.size(), 1u);
}

TEST_F(PixelArt, CubeSizeScalesTheGridAndTheCubes) {
  PixelObject* figure = Build(2, 1, {kRed, kRed}, R"(, "CubeSize": [0.5, 2, 0.5], "layer": 2)");
  ASSERT_NE(figure, nullptr);
  const auto cubes = Cubes(*figure);
  ASSERT_EQ(cubes.size(), 4u);
  EXPECT_EQ(cubes[0]->transform().localScale(), glm::vec3(0.5f, 2.0f, 0.5f));
  // The start is scaled too: x = -2 × 0.5 / 2, y = 2 / 2 and z = -1 × 0.5 / 2. The last cube is
  // one column (0.5) and one layer (2) further, at x = 0 and y = 3.
  EXPECT_EQ(cubes[0]->transform().localPosition(), glm::vec3(-0.5f, 1.0f, -0.25f));
  EXPECT_EQ(cubes[3]->transform().localPosition(), glm::vec3(0.0f, 3.0f, -0.25f));
}

TEST_F(PixelArt, EveryCubeWearsItsPixelsColourOnItsOwnMaterialAndTrail) {
  PixelObject* figure = Build(2, 1, {kRed, kBlue});
  ASSERT_NE(figure, nullptr);
  const auto cubes = Cubes(*figure);
  ASSERT_EQ(cubes.size(), 2u);
  auto* redRenderer = cubes[0]->GetComponent<engine::MeshDrawer>();
  EXPECT_EQ(redRenderer->material.GetColor("_SColor"), kRed.ToColor());
  EXPECT_EQ(cubes[0]->GetComponent<engine::TrailRenderer>()->color(), kRed.ToColor());
  EXPECT_EQ(cubes[1]->GetComponent<engine::MeshDrawer>()->material.GetColor("_SColor"),
            kBlue.ToColor());
  EXPECT_EQ(cubes[1]->GetComponent<engine::TrailRenderer>()->color(), kBlue.ToColor());
  EXPECT_EQ(cubes[0]->layer(), 6);
}

TEST_F(PixelArt, EnablingAgainBuildsASecondFullSetOnTheSameCells) {
  PixelObject* figure = Build(2, 2, {kRed, kClear, kGreen, kBlue});
  ASSERT_NE(figure, nullptr);
  std::vector<glm::vec2> firstCells;
  for (engine::SceneObject* cube : Cubes(*figure)) {
    firstCells.push_back(
        {cube->transform().localPosition().x, cube->transform().localPosition().z});
  }
  figure->object().SetActive(false);
  figure->object().SetActive(true);
  const auto cubes = Cubes(*figure);
  ASSERT_EQ(cubes.size(), 6u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cubes[i + 3]->transform().localPosition().x, firstCells[i].x);
    EXPECT_EQ(cubes[i + 3]->transform().localPosition().z, firstCells[i].y);
  }
}

TEST_F(PixelArt, ARunnersKnockShadesTheCubeWaitsThenFliesAwayAndGoes) {
  PixelObject* figure = Build(1, 1, {kRed}, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  engine::SceneObject* cubeObject = Cubes(*figure)[0];
  auto* cube = cubeObject->GetComponent<PixelCube>();
  const glm::vec3 start = cubeObject->transform().position();
  cube->Fly();
  EXPECT_TRUE(cube->IsCollider);
  auto* renderer = cubeObject->GetComponent<engine::MeshDrawer>();
  EXPECT_EQ(renderer->material.GetColor("_SColor"), Color32(100, 110, 120, 255).ToColor());

  engine::Ref<engine::SceneObject> flying(cubeObject);
  auto* collider = cubeObject->GetComponent<engine::BoxCollider>();
  RunSeconds(0.45);
  EXPECT_EQ(cubeObject->transform().position(), start);
  EXPECT_TRUE(collider->enabled());  // still found by the runners' queries while it waits
  RunSeconds(0.1);
  EXPECT_FALSE(collider->enabled());
  RunSeconds(0.45);
  ASSERT_TRUE(flying);
  const glm::vec3 moved = cubeObject->transform().position() - start;
  EXPECT_LT(moved.z, -20.0f);  // half way through its flight
  EXPECT_GT(moved.z, -50.0f);
  RunSeconds(0.6);
  EXPECT_FALSE(flying);
  EXPECT_EQ(figure->transform().childCount(), 1);  // the other cube of the stack stays
}

engine::MeshDrawer& RendererOf(engine::SceneObject* cube) {
  return *cube->GetComponent<engine::MeshDrawer>();
}

TEST_F(PixelArt, SharedSidesStayHiddenUntilTheCubeBesideThemLeaves) {
  using engine::kFaceMinusX;
  using engine::kFaceMinusY;
  using engine::kFacePlusX;
  using engine::kFacePlusY;
  struct Case {
    const char* how;
    void (*leave)(engine::SceneObject&);
  };
  for (const Case& c : {
           Case{"a runner's knock",
                [](engine::SceneObject& o) { o.GetComponent<PixelCube>()->Fly(); }},
           Case{"a free saw's knock",
                [](engine::SceneObject& o) { o.GetComponent<PixelCube>()->Fly(glm::vec3(0.0f)); }},
           Case{"destroyed", [](engine::SceneObject& o) { engine::Destroy(&o); }},
       }) {
    SCOPED_TRACE(c.how);
    // Two columns two cubes high: lower left, upper left, lower right, upper right.
    PixelObject* figure = Build(2, 1, {kRed, kGreen}, ", \"layer\": 2");
    ASSERT_NE(figure, nullptr);
    const auto cubes = Cubes(*figure);
    ASSERT_EQ(cubes.size(), 4u);
    EXPECT_EQ(RendererOf(cubes[0]).hiddenFaces, kFacePlusX | kFacePlusY | kFaceMinusY);
    EXPECT_EQ(RendererOf(cubes[1]).hiddenFaces, kFacePlusX | kFaceMinusY);
    EXPECT_EQ(RendererOf(cubes[3]).hiddenFaces, kFaceMinusX | kFaceMinusY);

    c.leave(*cubes[1]);
    runtime.Frame();
    EXPECT_EQ(RendererOf(cubes[0]).hiddenFaces, kFacePlusX | kFaceMinusY);
    EXPECT_EQ(RendererOf(cubes[3]).hiddenFaces, kFaceMinusY);
    EXPECT_EQ(RendererOf(cubes[2]).hiddenFaces, kFaceMinusX | kFacePlusY | kFaceMinusY);
  }
}

// Records the sides its cube hid when it went.
struct HiddenFacesWatcher : engine::Switchable {
  uint32_t* hidden = nullptr;
  void OnDestroyed() override { *hidden = GetComponent<engine::MeshDrawer>()->hiddenFaces; }
};

TEST_F(PixelArt, AFigureGoingWithItsCubesLeavesTheirSidesAlone) {
  PixelObject* figure = Build(2, 1, {kRed, kGreen}, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  const auto cubes = Cubes(*figure);
  ASSERT_EQ(cubes.size(), 4u);
  // The last cube goes after the others: their leaving would have shown its sides.
  uint32_t hidden = 0;
  cubes[3]->AddComponent<HiddenFacesWatcher>()->hidden = &hidden;
  engine::Destroy(&figure->object());
  runtime.Frame();
  EXPECT_EQ(hidden, engine::kFaceMinusX | engine::kFaceMinusY);
}

TEST_F(PixelArt, ASecondSetOnTheSameCellsDrawsEveryFaceOfBoth) {
  PixelObject* figure = Build(2, 1, {kRed, kGreen}, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  figure->object().SetActive(false);
  figure->object().SetActive(true);
  const auto cubes = Cubes(*figure);
  ASSERT_EQ(cubes.size(), 8u);
  for (engine::SceneObject* cube : cubes) EXPECT_EQ(RendererOf(cube).hiddenFaces, 0);
  cubes[1]->GetComponent<PixelCube>()->Fly();
  cubes[5]->GetComponent<PixelCube>()->Fly();
  for (engine::SceneObject* cube : cubes) EXPECT_EQ(RendererOf(cube).hiddenFaces, 0);
}

// Records where its object was when it went.
struct EndWatcher : engine::Switchable {
  glm::vec3* end = nullptr;
  void OnDestroyed() override { *end = transform().position(); }
};

TEST_F(PixelArt, TheRunnersFlightEndsTenToNineteenUpAndFiftyBack) {
  std::vector<Color32> pixels(16, kRed);
  PixelObject* figure = Build(4, 4, pixels, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  const auto cubes = Cubes(*figure);
  std::vector<glm::vec3> starts;
  // Sized in full before the loop, so the addresses handed to the watchers stay valid.
  std::vector<glm::vec3> ends(cubes.size(), glm::vec3(0.0f));
  for (size_t i = 0; i < cubes.size(); ++i) {
    starts.push_back(cubes[i]->transform().position());
    cubes[i]->AddComponent<EndWatcher>()->end = &ends[i];
    cubes[i]->GetComponent<PixelCube>()->Fly();
  }
  RunSeconds(1.6);
  // The end positions are written only when a cube is destroyed, so all of them must have gone
  // before the values are read.
  EXPECT_EQ(figure->transform().childCount(), 0);
  std::set<int> rises;
  for (size_t i = 0; i < cubes.size(); ++i) {
    const glm::vec3 moved = ends[i] - starts[i];
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, -50.0f, 1e-4f);
    const int rise = static_cast<int>(std::lround(moved.y));
    // The rise is a whole number: it is rounded to the nearest one and may differ from that only
    // by float error.
    EXPECT_NEAR(moved.y, static_cast<float>(rise), 1e-4f);
    EXPECT_GE(rise, 10);
    EXPECT_LE(rise, 19);
    rises.insert(rise);
  }
  // Different rises among the 32 cubes show that each flight draws its own.
  EXPECT_GT(rises.size(), 1u);
}

TEST_F(PixelArt, ACubeReachedTwiceFliesAndIsShadedOnce) {
  PixelObject* figure = Build(1, 1, {kRed}, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  auto* cube = Cubes(*figure)[0]->GetComponent<PixelCube>();
  const size_t before = engine::TweenService::Current().activeCount();
  cube->Fly();
  auto* renderer = cube->GetComponent<engine::MeshDrawer>();
  renderer->material.SetColor("_SColor", kGreen.ToColor());
  RunSeconds(0.2);
  cube->Fly();
  EXPECT_EQ(engine::TweenService::Current().activeCount(), before + 1);
  EXPECT_EQ(renderer->material.GetColor("_SColor"), kGreen.ToColor());
}

TEST_F(PixelArt, AFreeSawsKnockSendsTheCubeAwayUnshaded) {
  PixelObject* figure = Build(1, 1, {kRed}, ", \"layer\": 2");
  ASSERT_NE(figure, nullptr);
  engine::SceneObject* cubeObject = Cubes(*figure)[0];
  auto* cube = cubeObject->GetComponent<PixelCube>();
  const glm::vec3 start = cubeObject->transform().position();
  const glm::vec3 saw = start + glm::vec3(-3.0f, 0.0f, 0.0f);
  cube->Fly(saw);
  EXPECT_FALSE(cube->IsCollider);
  EXPECT_FALSE(cubeObject->GetComponent<engine::BoxCollider>()->enabled());
  RunSeconds(0.5);
  const glm::vec3 moved = cubeObject->transform().position() - start;
  EXPECT_GT(moved.x, 0.0f);  // away from the saw
  EXPECT_GT(moved.y, 0.0f);  // and upwards
  EXPECT_EQ(cube->GetComponent<engine::MeshDrawer>()->material.GetColor("_SColor"), kRed.ToColor());
  RunSeconds(0.6);
  EXPECT_EQ(figure->transform().childCount(), 1);  // the other cube of the stack stays
}

TEST_F(PixelArt, FiguresNeedAPictureAndACubeTemplateWithACube) {
  files->Add("templates/Plain.json", R"({"layer": "PixelCube"})");
  files->Add("templates/Floor.json", R"({"components": [{"type": "PixelCube"}]})");
  files->Add("pictures/Dot.png", engine::EncodePng(engine::Picture("Dot", 1, 1, {kRed})));
  files->Add("templates/A.json",
             R"({"components": [{"type": "PixelObject", "Cube": {"template": "Plain"}}]})");
  files->Add(
      "templates/B.json",
      R"({"components": [{"type": "PixelObject", "Map": {"picture": "Dot"}, "Cube": {"template": "Floor"}, "MinScale": 1}]})");
  EXPECT_EQ(store->LoadTemplate("A"), nullptr);
  EXPECT_EQ(store->LoadTemplate("B"), nullptr);
  EXPECT_EQ(
      Problems(),
      (std::vector<std::string>{
          "templates/A.json: /components/0/Map: a figure needs its picture",
          "templates/A.json: /components/0/Cube: template 'Plain' has no PixelCube on its root "
          "object",
          "templates/A.json: /components/0/Cube: template 'Plain' needs a MeshDrawer on its root "
          "whose material's main colour is _SColor",
          "templates/B.json: /components/0/Cube: template 'Floor' needs a MeshDrawer on its root "
          "whose material's main colour is _SColor",
          "templates/B.json: /components/0/Cube: template 'Floor' must lie on the layer PixelCube",
          "templates/B.json: /components/0/MinScale: MinScale must not exceed MaxScale"}));
}

}  // namespace
