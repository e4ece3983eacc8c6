#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input_dispatch.h"
#include "engine/input/touch_service.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_system.h"
#include "support/ui_builders.h"

namespace engine {
namespace {

using test_support::MakeCanvas;
using test_support::MakeImage;

// A 720 × 1280 screen, so that reference and screen pixels are the same.
struct EventSystemTest : testing::Test {
  // The members below are built before this body runs, so the size is set while the runtime is
  // alive and ahead of the first frame.
  EventSystemTest() { Application::SetScreenSize({720, 1280}); }

  Button* MakeButton(Transform& parent, glm::vec2 at, int& clicks) {
    Image* image = MakeImage(parent, "Button", {0, 0}, {100, 100}, Color::White(), at);
    auto* button = image->object().AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
  void Tap(glm::vec2 at) {
    input.Queue({PointerPhase::Down, 0, at});
    runtime.Frame();
    input.Queue({PointerPhase::Up, 0, at});
    runtime.Frame();
  }

  // Order matters: the dispatch takes the runtime, the UI system takes both, and the canvas is
  // created in the running runtime. Destruction goes the other way round.
  Runtime runtime;
  InputDispatch input{runtime};
  UiSystem ui{runtime, input};
  Transform& canvas = MakeCanvas()->transform();
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItAndStillReachesTheTouchService) {
  int clicks = 0;
  MakeButton(canvas, {100, 100}, clicks);
  int fingerDowns = 0;
  TouchService::Instance().OnFingerDown().AddListener([&](const Finger&) { ++fingerDowns; });
  runtime.Frame();
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(fingerDowns, 1);
  Tap({300, 300});  // beside it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(fingerDowns, 2);
}

TEST_F(EventSystemTest, OnlyTheTopmostGraphicTakesThePress) {
  int below = 0;
  int above = 0;
  MakeButton(canvas, {100, 100}, below);
  MakeButton(canvas, {150, 100}, above);  // later sibling: drawn over the first
  runtime.Frame();
  Tap({130, 100});  // where they overlap
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Tap({60, 100});  // only the first there
  EXPECT_EQ(below, 1);
  // A panel drawn over both swallows the press, though it has no button.
  MakeImage(canvas, "Panel", {0, 0}, {400, 400}, Color(0, 0, 0, 0.5f), {100, 100});
  runtime.Frame();
  Tap({100, 100});
  EXPECT_EQ(below + above, 2);
  EXPECT_NE(ui.events().TopmostPressReceiver({100, 100}), nullptr);
  EXPECT_EQ(ui.events().TopmostPressReceiver({100, 100})->name(), "Panel");
}

TEST_F(EventSystemTest, CanvasGroupsLetPressesThroughOrTurnButtonsOff) {
  int clicks = 0;
  Button* button = MakeButton(canvas, {100, 100}, clicks);
  Image* cover = MakeImage(canvas, "Cover", {0, 0}, {400, 400}, Color::White(), {100, 100});
  auto* coverGroup = cover->object().AddComponent<CanvasGroup>();
  coverGroup->blocksPresses = false;
  runtime.Frame();
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);

  auto* group = button->object().AddComponent<CanvasGroup>();
  EXPECT_EQ(ui.events().PressTarget({100, 100}), &button->object());
  group->interactable = false;
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.events().PressTarget({100, 100}), nullptr);
  group->interactable = true;
  button->interactable = false;
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.events().PressTarget({100, 100}), nullptr);
}

TEST_F(EventSystemTest, APressDraggedOffTheButtonDoesNotClick) {
  int clicks = 0;
  Button* button = MakeButton(canvas, {100, 100}, clicks);
  runtime.Frame();
  input.Queue({PointerPhase::Down, 0, {100, 100}});
  runtime.Frame();
  EXPECT_TRUE(ui.events().IsPressed(*button));
  input.Queue({PointerPhase::Move, 0, {400, 400}});
  runtime.Frame();
  // The finger is still down, but a press counts as held only while it is over the button.
  EXPECT_FALSE(ui.events().IsPressed(*button));
  input.Queue({PointerPhase::Up, 0, {400, 400}});
  runtime.Frame();
  EXPECT_EQ(clicks, 0);
  // Back over it before lifting: a click.
  input.Queue({PointerPhase::Down, 0, {100, 100}});
  // Four events wait for a single frame and are handled in the order they were queued. The last
  // point, 110, 90, is inside the button's 50 to 150.
  input.Queue({PointerPhase::Move, 0, {400, 400}});
  input.Queue({PointerPhase::Move, 0, {110, 90}});
  input.Queue({PointerPhase::Up, 0, {110, 90}});
  runtime.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ATouchAreaRunsItsPressHookAsTheFingerGoesDown) {
  Image* area = MakeImage(canvas, "Area", {0, 0}, {720, 1280}, Color::Clear(), {360, 640});
  auto* touch = area->object().AddComponent<TouchArea>();
  int presses = 0;
  touch->onPointerDown.AddListener([&] { ++presses; });
  int clicks = 0;
  Button* button = MakeButton(area->transform(), {160, 140}, clicks);  // takes its own presses
  runtime.Frame();
  EXPECT_EQ(ui.events().PressTarget({600, 1000}), &area->object());
  EXPECT_EQ(ui.events().PressTarget({160, 140}), &button->object());
  input.Queue({PointerPhase::Down, 0, {600, 1000}});
  runtime.Frame();
  EXPECT_EQ(presses, 1);
  input.Queue({PointerPhase::Up, 0, {600, 1000}});
  runtime.Frame();
  EXPECT_EQ(presses, 1);
  Tap({160, 140});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InactiveAndNonTargetGraphicsTakeNoPresses) {
  int clicks = 0;
  Button* button = MakeButton(canvas, {100, 100}, clicks);
  Image* label = MakeImage(canvas, "Label", {0, 0}, {100, 100}, Color::White(), {100, 100});
  label->receivesPresses = false;
  runtime.Frame();
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  button->object().SetActive(false);
  runtime.Frame();
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.events().TopmostPressReceiver({100, 100}), nullptr);
}

}  // namespace
}  // namespace engine
