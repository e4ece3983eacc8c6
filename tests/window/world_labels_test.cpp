#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/render/light.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "window/window_fixture.h"

namespace {

constexpr glm::vec3 kCameraPosition{0.0f, 1.0f, -8.0f};
// The board's front face, towards the camera, lies at z = -0.25.
constexpr float kFrontFace = -0.25f;
constexpr glm::vec3 kLabelAt{0.0f, 1.6f, kFrontFace};
// Slightly nearer to the camera than the board's face, so the icon does not share its depth.
constexpr glm::vec3 kIconAt{0.0f, 0.3f, kFrontFace - 0.01f};
constexpr glm::vec3 kOccluderAt{0.7f, 1.6f, -3.0f};
constexpr float kOccluderSize = 0.5f;

// A blue disc on a clear ground.
engine::SpritePtr DiscSprite() {
  constexpr int n = 32;
  std::vector<engine::Color32> pixels;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dx = x + 0.5f - n / 2.0f;
      const float dy = y + 0.5f - n / 2.0f;
      // The radius is 15 of 32 pixels, which leaves a clear rim of one pixel. On a sprite one unit
      // wide that is about 0.47 units, the figure behind the icon checks in the test.
      const bool inside = dx * dx + dy * dy < (n / 2.0f - 1) * (n / 2.0f - 1);
      pixels.push_back(inside ? engine::Color32{40, 80, 255, 255} : engine::Color32{});
    }
  }
  return std::make_shared<engine::Sprite>(
      "Disc", std::make_shared<engine::Picture>("Disc", n, n, std::move(pixels)));
}

engine::SceneObject* Cube(const char* name, glm::vec3 at, glm::vec3 scale, engine::Color color) {
  auto* cube = engine::CreateSceneObject(name);
  cube->transform().SetPosition(at);
  cube->transform().SetLocalScale(scale);
  cube->AddComponent<engine::MeshDrawer>()->material.SetColor(color);
  return cube;
}

// A lit white board with a red label on its front face, a disc icon below it and a yellow label
// behind it; a small green cube near the camera hides the label's right end.
void BuildLabels(engine::Scene&) {
  auto* camera = engine::CreateSceneObject("Camera");
  camera->transform().SetPosition(kCameraPosition);
  camera->AddComponent<engine::Camera>()->backgroundColor = {0.1f, 0.1f, 0.15f, 1.0f};
  auto* light = engine::CreateSceneObject("Light");
  light->transform().SetEulerAngles({30.0f, 20.0f, 0.0f});
  light->AddComponent<engine::Light>();

  Cube("Board", {0.0f, 1.0f, 0.0f}, {5.0f, 3.0f, 0.5f}, {0.7f, 0.7f, 0.75f, 1.0f});
  Cube("Occluder", kOccluderAt, glm::vec3(kOccluderSize), {0.1f, 0.8f, 0.2f, 1.0f});

  auto* label = engine::CreateSceneObject("Label");
  label->transform().SetPosition(kLabelAt);
  auto* text = label->AddComponent<engine::TextRenderer>();
  text->text = "x10";
  text->fontSize = 1.2f;
  text->color = {0.9f, 0.05f, 0.05f, 1.0f};

  auto* hidden = engine::CreateSceneObject("HiddenLabel");
  hidden->transform().SetPosition({0.0f, 1.0f, 0.6f});
  auto* behind = hidden->AddComponent<engine::TextRenderer>();
  behind->text = "HIDDEN";
  behind->fontSize = 1.0f;
  behind->color = {1.0f, 0.9f, 0.0f, 1.0f};

  auto* icon = engine::CreateSceneObject("Icon");
  icon->transform().SetPosition(kIconAt);
  auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = DiscSprite();
  sprite->size = {1.0f, 1.0f};
  sprite->facing = engine::QuadFacing::Camera;
}

glm::vec2 ScreenPoint(glm::vec3 world) {
  engine::Runtime runtime;
  auto* camera = engine::CreateSceneObject("Camera");
  camera->transform().SetPosition(kCameraPosition);
  const auto* c = camera->AddComponent<engine::Camera>();
  return glm::vec2(engine::CameraProjection::Of(*c, {450, 800}).WorldToScreenPoint(world));
}

// Pixels inside a screen rectangle that match.
int Count(const window_test::Png& png, glm::vec2 lo, glm::vec2 hi,
          const std::function<bool(glm::ivec4)>& match) {
  // Both corners are included after truncation to whole pixels. The rectangle must lie within the
  // picture, since At does not check its arguments.
  int n = 0;
  for (int y = int(lo.y); y <= int(hi.y); ++y) {
    for (int x = int(lo.x); x <= int(hi.x); ++x) n += match(png.At(x, y)) ? 1 : 0;
  }
  return n;
}

bool IsRed(glm::ivec4 c) {
  return c.r > 150 && c.g < 80 && c.b < 80;
}
bool IsYellow(glm::ivec4 c) {
  return c.r > 150 && c.g > 150 && c.b < 80;
}
bool IsBlue(glm::ivec4 c) {
  return c.b > 150 && c.r < 90;
}
// Looser on green than the cube's own 0.8 would need, because lighting darkens its faces.
bool IsGreen(glm::ivec4 c) {
  return c.g > 100 && c.r < 80 && c.b < 100;
}

TEST(WorldLabels, ALabelAndAnIconShowOnALitCubeWithNearerCubesInFront) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowLabels", BuildLabels);
  const auto dir = window_test::FreshDirectory("labels");
  for (const bool es : {false, true}) {
    SCOPED_TRACE(es ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
    std::string error;
    auto window =
        engine::Window::Open({.title = "labels", .size = {450, 800}, .openGlEs = es}, error);
    ASSERT_TRUE(window) << error;
    const std::filesystem::path shot = dir / (es ? "es.png" : "core.png");
    {
      // This scope ends the renderer and runtime while the window is still open, and before
      // ScreenPoint makes a runtime of its own.
      engine::Runtime runtime;
      engine::Application::SetScreenSize(window->drawableSize());
      engine::Renderer renderer(runtime);
      ASSERT_TRUE(renderer.isReady());
      ASSERT_TRUE(runtime.Boot("WindowLabels"));
      for (int i = 0; i < 2; ++i) runtime.Frame();
      ASSERT_TRUE(engine::WriteScreenshot(shot, window->drawableSize(), error)) << error;
      // Two texts and a sprite in view (the text behind the board too) cost one draw call.
      EXPECT_EQ(renderer.stats().labelsDrawn, 3);
      const int withLabels = renderer.stats().drawCalls;
      // Walks a copy, because disabling a renderer can change the list of enabled ones.
      for (engine::TextRenderer* t : std::vector(engine::TextRenderer::enabledRenderers())) {
        t->SetEnabled(false);
      }
      for (engine::SpriteRenderer* s : std::vector(engine::SpriteRenderer::enabledRenderers())) {
        s->SetEnabled(false);
      }
      runtime.Frame();
      // The cubes are still drawn in the second frame, so the difference is what the labels and
      // the icon cost together.
      EXPECT_EQ(withLabels - renderer.stats().drawCalls, 1);
    }
    const auto png = window_test::ReadPng(shot);
    ASSERT_FALSE(png.empty());

    // The label spans about ±1 unit around its centre; the occluder covers its right end.
    const glm::vec2 labelLo = ScreenPoint(kLabelAt + glm::vec3(-1.4f, -0.5f, 0.0f));
    const glm::vec2 labelHi = ScreenPoint(kLabelAt + glm::vec3(1.4f, 0.5f, 0.0f));
    const float half = kOccluderSize * 0.5f;
    // Uses the cube's front face, the one at -half, and pulls the rectangle in by 2 pixels on each
    // side so that blended edge pixels do not count.
    const glm::vec2 occluderLo = ScreenPoint(kOccluderAt + glm::vec3(-half, -half, -half)) + 2.0f;
    const glm::vec2 occluderHi = ScreenPoint(kOccluderAt + glm::vec3(half, half, -half)) - 2.0f;
    // occluderLo already lies 2 pixels inside the cube, so taking off 4 stops the search 2 pixels
    // to the left of its edge.
    const glm::vec2 leftHi = {occluderLo.x - 4.0f, labelHi.y};
    EXPECT_GT(Count(png, labelLo, leftHi, IsRed), 300) << "the label's left part shows";
    EXPECT_EQ(Count(png, occluderLo, occluderHi, IsRed), 0) << "the nearer cube hides the label";
    EXPECT_GT(Count(png, occluderLo, occluderHi, IsGreen),
              int((occluderHi.x - occluderLo.x) * (occluderHi.y - occluderLo.y) * 0.9f));
    EXPECT_EQ(Count(png, {0, 0}, {449, 799}, IsYellow), 0) << "the board hides the label behind it";

    const glm::vec2 iconLo = ScreenPoint(kIconAt - glm::vec3(0.3f, 0.3f, 0.0f));
    const glm::vec2 iconHi = ScreenPoint(kIconAt + glm::vec3(0.3f, 0.3f, 0.0f));
    // The + 1 matches Count, which includes both ends. The square reaches 0.3 units each way, so
    // its corners are about 0.42 from the centre and still inside the disc's 0.47; nearly every
    // pixel should be blue.
    const int iconArea = int((iconHi.x - iconLo.x + 1) * (iconHi.y - iconLo.y + 1));
    EXPECT_GT(Count(png, iconLo, iconHi, IsBlue), iconArea * 9 / 10) << "the icon shows";
    // Outside the disc, at the icon's corners, the board shows through.
    const glm::vec2 corner = ScreenPoint(kIconAt + glm::vec3(-0.47f, -0.47f, 0.0f));
    // At 0.47 along both axes the point is about 0.66 from the centre, outside the disc but inside
    // the sprite's half size of 0.5. It therefore tests the clear pixels of the quad, not the
    // space beside it.
    EXPECT_FALSE(IsBlue(png.At(int(corner.x), int(corner.y))));
  }
}

// The runner camera of a level: about 120 units behind and above the group, looking down the
// track at gates 20 units wide with their effects written on them.
constexpr glm::vec3 kRunnerCamera{0.0f, 60.0f, -100.0f};
constexpr glm::vec3 kRunnerCameraAngles{28.0f, 0.0f, 0.0f};
// One gate of the track; the scene is built from this table and the test later looks for each
// label at the same place.
struct Gate {
  const char* text;
  glm::vec3 at;  // the label's centre, on the gate's face
};
const Gate kGates[] = {
    {"+2", {-11.0f, 6.0f, 20.0f}},
    {"\u22121 blade", {11.0f, 6.0f, 20.0f}},
    {"\u00d70.5 spin", {-11.0f, 6.0f, 70.0f}},
    {"x10", {11.0f, 6.0f, 70.0f}},
    {"x1", {-11.0f, 6.0f, 120.0f}},
    {"x5", {11.0f, 6.0f, 120.0f}},
};
// The gate's cube is centred 0.8 further on and is 0.6 thick, so its face lies 0.5 behind the
// icon.
constexpr glm::vec3 kSawIconAt{0.0f, 6.0f, 170.0f - 0.3f};

void BuildGates(engine::Scene&) {
  auto* camera = engine::CreateSceneObject("Camera");
  camera->transform().SetPosition(kRunnerCamera);
  camera->transform().SetEulerAngles(kRunnerCameraAngles);
  camera->AddComponent<engine::Camera>()->backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  auto* light = engine::CreateSceneObject("Light");
  light->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  light->AddComponent<engine::Light>();
  Cube("Track", {0.0f, -0.5f, 100.0f}, {44.0f, 1.0f, 240.0f}, {0.55f, 0.55f, 0.6f, 1.0f});
  for (const Gate& gate : kGates) {
    const bool good = gate.text[0] == '+' || gate.text[0] == 'x';
    Cube("Gate", gate.at + glm::vec3(0.0f, -2.0f, 0.5f), {20.0f, 12.0f, 0.6f},
         good ? engine::Color{0.2f, 0.45f, 0.95f, 1.0f} : engine::Color{0.9f, 0.25f, 0.2f, 1.0f});
    auto* label = engine::CreateSceneObject("Label");
    label->transform().SetPosition(gate.at);
    auto* text = label->AddComponent<engine::TextRenderer>();
    text->text = gate.text;
    text->fontSize = 4.0f;
  }
  Cube("ChangeSawGate", kSawIconAt + glm::vec3(0.0f, -2.0f, 0.8f), {20.0f, 12.0f, 0.6f},
       {0.6f, 0.3f, 0.8f, 1.0f});
  std::ifstream file(std::filesystem::path(SAWRUN_CONTENT_DIR) / "sprites/SawClassic.png",
                     std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  std::string error;
  engine::PicturePtr picture = engine::DecodePng(bytes, "SawClassic", error);
  ASSERT_TRUE(picture) << error;
  auto* icon = engine::CreateSceneObject("SawIcon");
  icon->transform().SetPosition(kSawIconAt);
  auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>("SawClassic", picture);
  sprite->size = {9.0f, 9.0f};
}

glm::vec2 RunnerScreenPoint(glm::vec3 world) {
  engine::Runtime runtime;
  auto* camera = engine::CreateSceneObject("Camera");
  camera->transform().SetPosition(kRunnerCamera);
  camera->transform().SetEulerAngles(kRunnerCameraAngles);
  const auto* c = camera->AddComponent<engine::Camera>();
  return glm::vec2(engine::CameraProjection::Of(*c, {450, 800}).WorldToScreenPoint(world));
}

TEST(WorldLabels, GateLabelsShowCrispFromTheRunnerCamera) {
  SAWRUN_REQUIRE_DISPLAY();
  engine::SceneManager::RegisterScene("WindowGates", BuildGates);
  const auto dir = window_test::FreshDirectory("gates");
  std::string error;
  auto window = engine::Window::Open({.title = "gates", .size = {450, 800}}, error);
  ASSERT_TRUE(window) << error;
  {
    // As in the first test, the runtime must be gone before RunnerScreenPoint creates another.
    engine::Runtime runtime;
    engine::Application::SetScreenSize(window->drawableSize());
    engine::Renderer renderer(runtime);
    ASSERT_TRUE(runtime.Boot("WindowGates"));
    for (int i = 0; i < 2; ++i) runtime.Frame();
    ASSERT_TRUE(engine::WriteScreenshot(dir / "gates.png", window->drawableSize(), error)) << error;
  }
  const auto png = window_test::ReadPng(dir / "gates.png");
  ASSERT_FALSE(png.empty());
  // BuildGates sets no text colour, so this relies on the renderer's default being white. Gates,
  // track and background each have a channel well below 230 in their own colour and do not pass
  // for strokes.
  auto white = [](glm::ivec4 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
  for (const Gate& gate : kGates) {
    SCOPED_TRACE(gate.text);
    // The box stays within the gate's half width of 10, so white found in it belongs to this
    // gate's label or to something seen in front of it.
    const glm::vec2 lo = RunnerScreenPoint(gate.at + glm::vec3(-9.0f, -2.5f, 0.0f));
    const glm::vec2 hi = RunnerScreenPoint(gate.at + glm::vec3(9.0f, 2.5f, 0.0f));
    // Strokes of full white, not a grey smear: glyphs are drawn large enough to read.
    EXPECT_GT(Count(png, lo, hi, white), 15);
    // and they stay on their gate.
    const glm::vec2 above = RunnerScreenPoint(gate.at + glm::vec3(0.0f, 8.0f, 0.0f));
    // Eight units above the label's centre is 4 above the gate's top edge, where a label that is
    // too large or misplaced would show.
    EXPECT_FALSE(white(png.At(int(above.x), int(above.y))));
  }
}

}  // namespace
