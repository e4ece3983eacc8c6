#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

#include "engine/input/input_dispatch.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/fit_to_content.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/ui_system.h"
#include "support/ui_builders.h"

namespace engine {
namespace {

using test_support::MakeCanvas;
using test_support::MakeLabel;
using test_support::MakeRect;

// A 450 × 800 screen: reference pixels show at 0.625 screen pixels each.
struct UiLayoutTest : testing::Test {
  // Runs after the members below are built, so the canvas already exists when the size is set; the
  // first frame lays it out at this size.
  UiLayoutTest() { Application::SetScreenSize({450, 800}); }
  Runtime runtime;
  InputDispatch input{runtime};
  UiSystem ui{runtime, input};
  Transform& canvas = MakeCanvas()->transform();

  static void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
  }
  static glm::vec2 ScreenOf(const UiBox& rect) { return glm::vec2(rect.transform().position()); }
  static glm::vec2 ScreenMin(const UiBox& rect) {
    glm::vec3 corners[4];
    UiLayout::GetWorldCorners(rect, corners);
    return glm::vec2(corners[0]);
  }
  static glm::vec2 ScreenMax(const UiBox& rect) {
    glm::vec3 corners[4];
    UiLayout::GetWorldCorners(rect, corners);
    return glm::vec2(corners[2]);
  }
};

TEST_F(UiLayoutTest, TheCanvasCoversTheScreenInPixelsScaledFromTheReference) {
  EXPECT_FLOAT_EQ(UiLayout::CanvasScale(), 0.625f);
  UiBox* fill = MakeRect(canvas, "Fill", {0, 0}, {1, 1}, {0, 0});
  runtime.Frame();
  ExpectNear(ScreenMin(*fill), {0, 0});
  ExpectNear(ScreenMax(*fill), {450, 800});
  ExpectNear(UiLayout::RectOf(*fill).size, {720, 1280});
  // A wider screen than the reference keeps the whole reference height on screen.
  Application::SetScreenSize({1600, 800});
  runtime.Frame();
  EXPECT_FLOAT_EQ(UiLayout::CanvasScale(), 0.625f);
  ExpectNear(ScreenMax(*fill), {1600, 800});
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceARectangle) {
  struct Case {
    glm::vec2 anchorLowerLeft, anchorUpperRight, sizeBeyondAnchors, offsetFromAnchors, pivot;
    glm::vec2 screenMin, screenMax;
  };
  const Case cases[] = {
      // Centre anchors, centre pivot: 100 × 50 at the middle.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {160, 80}, {0, 0}, {0.5f, 0.5f}, {175, 375}, {275, 425}},
      // Top-right corner, pivot at its own top right, pulled in by 16 reference pixels.
      {{1, 1}, {1, 1}, {160, 80}, {-16, -16}, {1, 1}, {340, 740}, {440, 790}},
      // Stretched across the bottom with 40 reference pixels of margin each side.
      {{0, 0}, {1, 0}, {-80, 160}, {0, 0}, {0.5f, 0}, {25, 0}, {425, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.screenMin.x, c.screenMin.y}));
    UiBox* rect = MakeRect(canvas, "R", c.anchorLowerLeft, c.anchorUpperRight, c.sizeBeyondAnchors,
                           c.offsetFromAnchors, c.pivot);
    runtime.Frame();
    ExpectNear(ScreenMin(*rect), c.screenMin);
    ExpectNear(ScreenMax(*rect), c.screenMax);
  }
}

TEST_F(UiLayoutTest, TheTransformAndTheOffsetFromAnchorsFollowEachOther) {
  UiBox* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {200, 200}, {100, 100});
  runtime.Frame();
  ExpectNear(ScreenOf(*panel), {62.5f, 62.5f});
  // Code (a tween) moves the transform: the offset from the anchors follows and stays.
  panel->transform().SetPosition({200, 300, 0});
  runtime.Frame();
  ExpectNear(panel->offsetFromAnchors, {320, 480});
  ExpectNear(ScreenOf(*panel), {200, 300});
  // Code sets the offset from the anchors: the transform follows.
  panel->offsetFromAnchors = {0, 0};
  runtime.Frame();
  ExpectNear(ScreenOf(*panel), {0, 0});
  // A child anchored to its parent's top-right moves when the parent grows.
  UiBox* badge = MakeRect(panel->transform(), "Badge", {1, 1}, {1, 1}, {20, 20});
  runtime.Frame();
  ExpectNear(ScreenOf(*badge), {62.5f, 62.5f});
  panel->sizeBeyondAnchors = {400, 200};
  runtime.Frame();
  ExpectNear(ScreenOf(*badge), {125.0f, 62.5f});
}

TEST_F(UiLayoutTest, AnObjectCodePlacedBeforeItsFirstLayoutKeepsItsPlace) {
  runtime.Frame();  // the canvas is in place, as it is when the game spawns its coins
  UiBox* coin = MakeRect(canvas, "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {300, 300});
  coin->transform().SetPosition({100, 100, 0});
  UiBox* fresh = MakeRect(canvas, "Fresh", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {80, 0});
  runtime.Frame();
  ExpectNear(ScreenOf(*coin), {100, 100});
  ExpectNear(coin->offsetFromAnchors, {(100 - 225) / 0.625f, (100 - 400) / 0.625f});
  ExpectNear(ScreenOf(*fresh), {275, 400});
}

TEST_F(UiLayoutTest, AVerticalGroupStacksItsChildrenAndAFitterSizesItToThem) {
  UiBox* column = MakeRect(canvas, "Column", {0.5f, 1}, {0.5f, 1}, {400, 0}, {0, 0}, {0.5f, 1});
  auto* group = column->object().AddComponent<ColumnLayout>();
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  group->childControlWidth = true;
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  column->object().AddComponent<FitToContent>()->verticalFit = FitToContent::FitMode::PreferredSize;
  std::vector<UiBox*> rows;
  for (const float height : {50.0f, 70.0f, 90.0f}) {
    rows.push_back(MakeRect(column->transform(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, height}));
  }
  UiBox* hidden = MakeRect(column->transform(), "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 500});
  hidden->object().SetActive(false);
  runtime.Frame();

  EXPECT_FLOAT_EQ(UiLayout::RectOf(*column).size.y, 30 + 50 + 5 + 70 + 5 + 90 + 40);
  float top = 0.0f;  // from the column's top, in reference pixels
  const float heights[] = {50, 70, 90};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const UiRect r = UiLayout::RectOf(*rows[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(r.size.x, 400 - 10 - 20);  // width set by the group
    EXPECT_FLOAT_EQ(r.size.y, heights[i]);
    const float expectedTop = 800.0f - (30 + top) * 0.625f;
    EXPECT_NEAR(ScreenMax(*rows[static_cast<size_t>(i)]).y, expectedTop, 1e-3f);
    EXPECT_NEAR(ScreenMin(*rows[static_cast<size_t>(i)]).x, 225 - 200 * 0.625f + 10 * 0.625f,
                1e-3f);
    top += heights[i] + 5;
  }
}

TEST_F(UiLayoutTest, AHorizontalGroupSharesItsWidthAndAlignsWhatDoesNotFill) {
  UiBox* row = MakeRect(canvas, "Row", {0, 0.5f}, {1, 0.5f}, {0, 100});
  auto* group = row->object().AddComponent<RowLayout>();
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childForceExpandWidth = true;
  group->spacing = 20;
  UiBox* a = MakeRect(row->transform(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  UiBox* b = MakeRect(row->transform(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  runtime.Frame();
  EXPECT_FLOAT_EQ(UiLayout::RectOf(*a).size.x, 350);
  EXPECT_FLOAT_EQ(UiLayout::RectOf(*b).size.x, 350);
  EXPECT_FLOAT_EQ(UiLayout::RectOf(*a).size.y, 100);
  EXPECT_NEAR(ScreenMin(*b).x, 370 * 0.625f, 1e-3f);

  // Without expansion the children keep their sizes, right-aligned, in reverse.
  group->childControlWidth = false;
  group->childForceExpandWidth = false;
  group->childAlignment = TextAnchor::MiddleRight;
  group->reverseArrangement = true;
  a->sizeBeyondAnchors = {100, 40};
  b->sizeBeyondAnchors = {200, 40};
  runtime.Frame();
  EXPECT_NEAR(ScreenMax(*a).x, 450, 1e-3f);
  EXPECT_NEAR(ScreenMin(*a).x, 450 - 100 * 0.625f, 1e-3f);
  EXPECT_NEAR(ScreenMax(*b).x, 450 - 120 * 0.625f, 1e-3f);
}

TEST_F(UiLayoutTest, ATextSizesItsFitterAndAnImmediateRebuildFollowsANewText) {
  Text* label = MakeLabel(canvas, "Price", "$1", 40, {0.5f, 0.5f}, {10, 10});
  auto* rect = label->object().GetComponent<UiBox>();
  auto* fitter = label->object().AddComponent<FitToContent>();
  fitter->horizontalFit = FitToContent::FitMode::PreferredSize;
  fitter->verticalFit = FitToContent::FitMode::PreferredSize;
  runtime.Frame();
  const UiRect shortText = UiLayout::RectOf(*rect);
  EXPECT_GT(shortText.size.x, 20.0f);
  EXPECT_GT(shortText.size.y, 40.0f);  // a line is taller than the font size

  label->text = "$1,234,567";
  EXPECT_EQ(UiLayout::RectOf(*rect), shortText);  // nothing moves before a layout
  UiLayout::LayoutNow(*rect);
  const UiRect longText = UiLayout::RectOf(*rect);
  EXPECT_GT(longText.size.x, shortText.size.x * 3.0f);
  EXPECT_FLOAT_EQ(longText.size.y, shortText.size.y);

  // A fixed width breaks a long text into lines, and the height grows with them.
  fitter->horizontalFit = FitToContent::FitMode::Unconstrained;
  rect->sizeBeyondAnchors.x = 150;
  label->text = "one two three four five six";
  runtime.Frame();
  runtime.Frame();
  EXPECT_GT(UiLayout::RectOf(*rect).size.y, shortText.size.y * 2.5f);
}

// A pill that grows with its text stops at its fitter's largest size, and the row inside hands
// its text the room that is left.
TEST_F(UiLayoutTest, AFittersLargestSizeCapsAPillThatGrowsWithItsText) {
  UiBox* pill = MakeRect(canvas, "Pill", {0, 1}, {0, 1}, {100, 80}, {20, -20}, {0, 1});
  auto* row = pill->object().AddComponent<RowLayout>();
  row->padding = {.left = 90, .right = 30};
  row->childControlWidth = true;
  row->childControlHeight = true;
  auto* fitter = pill->object().AddComponent<FitToContent>();
  fitter->horizontalFit = FitToContent::FitMode::PreferredSize;
  fitter->maxSize = {400, 0};
  Text* label = MakeLabel(pill->transform(), "Label", "$12", 40, {0.5f, 0.5f}, {10, 10});
  auto* labelRect = label->object().GetComponent<UiBox>();
  runtime.Frame();
  const float shortWidth = UiLayout::RectOf(*pill).size.x;
  EXPECT_GT(shortWidth, 120.0f);
  EXPECT_LT(shortWidth, 400.0f);
  EXPECT_NEAR(UiLayout::RectOf(*labelRect).size.x, shortWidth - 120.0f, 1e-3f);

  label->text = "$-1000000000000000000";
  runtime.Frame();
  EXPECT_FLOAT_EQ(UiLayout::RectOf(*pill).size.x, 400.0f);
  EXPECT_NEAR(UiLayout::RectOf(*labelRect).size.x, 280.0f, 1e-3f);
  EXPECT_FLOAT_EQ(UiLayout::RectOf(*pill).size.y, 80.0f) << "the unbounded axis is left alone";
}

TEST_F(UiLayoutTest, AScreenPointConvertsIntoARectanglesOwnSpace) {
  UiBox* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {200, 100}, {100, 50}, {0.5f, 0.5f});
  runtime.Frame();
  glm::vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*panel, {62.5f + 25.0f, 31.25f}, local));
  ExpectNear(local, {40, 0});
  EXPECT_TRUE(RectangleContainsScreenPoint(*panel, {1, 1}));
  EXPECT_FALSE(RectangleContainsScreenPoint(*panel, {130, 31}));
  // Turned a quarter about z, the rectangle stands upright.
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  runtime.Frame();
  EXPECT_TRUE(RectangleContainsScreenPoint(*panel, {62.5f, 31.25f + 50.0f}));
  EXPECT_FALSE(RectangleContainsScreenPoint(*panel, {62.5f + 50.0f, 31.25f}));
}

}  // namespace
}  // namespace engine
