#include "engine/ui/ui_tree.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/ui/canvas_group.h"
#include "support/ui_builders.h"

namespace engine {
namespace {

using test_support::MakeCanvas;
using test_support::MakeImage;

std::vector<std::string> Names(const std::vector<UiGraphicEntry>& entries) {
  std::vector<std::string> names;
  for (const UiGraphicEntry& e : entries) names.push_back(e.graphic->object().name());
  return names;
}

TEST(UiTree, GraphicsComeInDrawingOrderAcrossCanvasesAndTrees) {
  Runtime runtime;
  SceneObject* front = MakeCanvas("Front");
  front->GetComponent<Canvas>()->sortingOrder = 5;
  SceneObject* back = MakeCanvas("Back");
  Image* a = MakeImage(back->transform(), "A", {0, 0}, {1, 1}, Color::White());
  MakeImage(a->transform(), "A1", {0, 0}, {1, 1}, Color::White());
  MakeImage(back->transform(), "B", {0, 0}, {1, 1}, Color::White());
  MakeImage(front->transform(), "F", {0, 0}, {1, 1}, Color::White());
  Image* hidden = MakeImage(back->transform(), "Hidden", {0, 0}, {1, 1}, Color::White());
  hidden->object().SetActive(false);
  Image* off = MakeImage(back->transform(), "Off", {0, 0}, {1, 1}, Color::White());
  off->SetEnabled(false);
  std::vector<UiGraphicEntry> entries;
  CollectUiGraphics(entries);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"A", "A1", "B", "F"}));
  EXPECT_EQ(RootCanvasesInOrder().front(), back->GetComponent<Canvas>());
}

TEST(UiTree, CanvasGroupsMultiplyAlphaAndPassTheirSwitchesDown) {
  Runtime runtime;
  SceneObject* canvas = MakeCanvas();
  Image* panel = MakeImage(canvas->transform(), "Panel", {0, 0}, {1, 1}, Color::White());
  auto* outer = panel->object().AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  outer->interactable = false;
  Image* inner = MakeImage(panel->transform(), "Inner", {0, 0}, {1, 1}, Color::White());
  auto* innerGroup = inner->object().AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  innerGroup->blocksPresses = false;
  std::vector<UiGraphicEntry> entries;
  CollectUiGraphics(entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FLOAT_EQ(entries[0].alpha, 0.5f);
  EXPECT_FALSE(entries[0].interactable);
  EXPECT_TRUE(entries[0].blocksPresses);
  EXPECT_FLOAT_EQ(entries[1].alpha, 0.25f);
  EXPECT_FALSE(entries[1].interactable);
  EXPECT_FALSE(entries[1].blocksPresses);
  // A switched-off group counts for nothing.
  outer->SetEnabled(false);
  CollectUiGraphics(entries);
  EXPECT_FLOAT_EQ(entries[0].alpha, 1.0f);
  EXPECT_TRUE(entries[0].interactable);
}

}  // namespace
}  // namespace engine
