#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fit_to_content.h"
#include "engine/ui/image.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_box.h"
#include "support/ui_builders.h"
#include "window/fixture_scenes.h"
#include "window/ui_fixture.h"

namespace window_test {

engine::SpritePtr QuartersSprite() {
  const engine::Color32 quarters[4] = {kBottomLeft, kBottomRight, kTopLeft, kTopRight};
  std::vector<engine::Color32> pixels;
  for (int y = 0; y < 16; ++y) {
    // Integer division picks the quarter: x = 9, y = 3 gives 0 * 2 + 1 = 1, the bottom right. Rows
    // are pushed from the bottom up.
    for (int x = 0; x < 16; ++x) pixels.push_back(quarters[(y / 8) * 2 + x / 8]);
  }
  // Made on the first call only; later calls return this same shared sprite and drop the pixels
  // they filled.
  static const engine::SpritePtr sprite = std::make_shared<engine::Sprite>(
      "Quarters", std::make_shared<engine::Picture>("Quarters", 16, 16, pixels));
  return sprite;
}

int& UiFixtureClicks() {
  // Kept for the whole process and not reset by loading a scene, so a test should compare with the
  // count it started from or set it to zero through the reference.
  static int clicks = 0;
  return clicks;
}

namespace {

using test_support::MakeCanvas;
using test_support::MakeImage;
using test_support::MakeLabel;
using test_support::MakeRect;

void BuildCanvas() {
  engine::Transform& canvas = MakeCanvas()->transform();

  auto* bar =
      MakeImage(canvas, "TitleBar", {0.5f, 1.0f}, {720, 160}, {0.9f, 0.35f, 0.2f, 1.0f}, {0, -80});
  MakeLabel(bar->transform(), "Title", kTitleText, 72, {0.5f, 0.5f}, {600, 120});

  // Three buttons in a column that sizes itself to them.
  auto* column = MakeRect(canvas, "Column", {0.5f, 0.5f}, {0.5f, 0.5f}, {480, 0}, {0, 40});
  auto* group = column->object().AddComponent<engine::ColumnLayout>();
  group->padding = {20, 20, 20, 20};
  group->spacing = 24.0f;
  group->childControlWidth = true;
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  group->childAlignment = engine::TextAnchor::UpperCenter;
  column->object().AddComponent<engine::Image>()->color = {1, 1, 1, 0.15f};
  auto* fitter = column->object().AddComponent<engine::FitToContent>();
  fitter->verticalFit = engine::FitToContent::FitMode::PreferredSize;
  const char* labels[] = {"Play", "Shop", "Settings"};
  const engine::Color colors[] = {
      {0.2f, 0.75f, 0.3f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.6f, 0.6f, 0.65f, 1}};
  for (int i = 0; i < 3; ++i) {
    auto* image = MakeImage(column->transform(), labels[i], {0.5f, 0.5f}, {100, 110}, colors[i]);
    auto* button = image->object().AddComponent<engine::Button>();
    if (i == 0) button->onClick.AddListener([] { ++UiFixtureClicks(); });
    auto* label = MakeLabel(image->transform(), "Label", labels[i], 48, {0.5f, 0.5f}, {0, 0});
    auto* labelRect = label->object().GetComponent<engine::UiBox>();
    labelRect->anchorLowerLeft = {0, 0};
    labelRect->anchorUpperRight = {1, 1};
    label->receivesPresses = false;
  }

  // A bar filled from the left to 70 % and a clock-like radial fill.
  auto* back =
      MakeImage(canvas, "BarBack", {0.5f, 0.0f}, {600, 50}, {0.1f, 0.1f, 0.1f, 1}, {0, 200});
  back->receivesPresses = false;
  auto* fill =
      MakeImage(canvas, "BarFill", {0.5f, 0.0f}, {600, 50}, {1.0f, 0.85f, 0.1f, 1}, {0, 200});
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0.7f);
  auto* clock =
      MakeImage(canvas, "Clock", {0.5f, 0.0f}, {140, 140}, {0.3f, 0.9f, 1.0f, 1}, {0, 360});
  clock->type = engine::ImageType::Filled;
  clock->fillMethod = engine::FillMethod::Radial360;
  clock->fillOrigin = 2;
  clock->SetFillAmount(0.75f);

  // A sprite of four coloured quarters, kept square inside a wide rectangle.
  auto* sprite =
      MakeImage(canvas, "Quarters", {1.0f, 0.0f}, {200, 100}, engine::Color::White(), {-110, 360});
  sprite->sprite = QuartersSprite();
  sprite->preserveAspect = true;
}

void BuildUi(engine::Scene&) {
  engine::CreateSceneObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = {
      0.12f, 0.14f, 0.2f, 1.0f};
  BuildCanvas();
}

}  // namespace

void RegisterUiScene() {
  engine::SceneManager::RegisterScene("WindowUi", BuildUi);
}

void RegisterGameScene() {
  RegisterFixtureScenes();
  engine::SceneManager::RegisterScene("WindowGame", [](engine::Scene& scene) {
    BuildCubesScene(scene);
    BuildCanvas();
  });
}

ScreenRect UiScreenRect(const std::string& scene, const std::string& path) {
  HeadlessScreen screen;
  ScreenRect rect;
  if (!screen.runtime.Boot(scene)) return rect;
  screen.runtime.Frame();
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().rootObjects()) {
    if (root->name() != "Canvas") continue;
    if (const engine::Transform* found = root->transform().Find(path)) rect = ScreenRectOf(*found);
  }
  return rect;
}

}  // namespace window_test
