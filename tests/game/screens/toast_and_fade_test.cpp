#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/toast.h"
#include "game/screens/ui_fade.h"
#include "game/screens/ui_manager.h"
#include "support/ui_builders.h"

namespace {

engine::SceneObject* NewestChild(const engine::Transform& parent) {
  return parent.childCount() ? &parent.GetChild(parent.childCount() - 1)->object() : nullptr;
}

TEST_F(ScreensTest, AToastShowsItsTextUnderTheManagerFloatsUpAHundredUnitsAndGoesAfterASecond) {
  for (const char* content : {"Saved!", ""}) {
    SCOPED_TRACE(content);
    UIManager& manager = *UIManager::Instance();
    UIManager::ShowToast(content);
    engine::SceneObject* toast = NewestChild(manager.transform());
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->GetComponent<Toast>(), nullptr);
    EXPECT_EQ(toast->GetComponentInSubtree<engine::Text>()->text, content);
    const engine::Ref<engine::SceneObject> alive(toast);

    const float startY = toast->transform().position().y;
    float lastRise = 0.0f;
    for (int frame = 0; frame < 54; ++frame) {  // 0.9 s
      runtime.Frame();
      ASSERT_TRUE(alive);
      const float rise = alive->transform().position().y - startY;
      EXPECT_GT(rise, lastRise);
      lastRise = rise;
    }
    EXPECT_GT(lastRise, 95.0f);
    EXPECT_LT(lastRise, 100.0f);
    Run(0.1);
    EXPECT_FALSE(alive);
  }
  EXPECT_TRUE(log.Lines().empty());
}

// Static screens, then the screens that come and go, then effects; toasts over all of them,
// whatever the order things were opened in.
TEST_F(ScreensTest, TheLayersDrawInOrderWithToastsOnTop) {
  UIManager& manager = *UIManager::Instance();
  UIManager::ShowToast("On top");
  test_support::MakeImage(manager.EffectLayer->transform(), "Effect", glm::vec2(0.5f),
                          glm::vec2(50.0f), engine::Color::White());
  manager.ShowUIWin();
  manager.ShowUIParkour();

  std::vector<engine::UiGraphicEntry> graphics;
  engine::CollectUiGraphics(graphics);
  std::vector<std::string> order;
  for (const auto& entry : graphics) order.push_back(entry.graphic->object().name());
  EXPECT_EQ(order, (std::vector<std::string>{"UIParkour", "UIWin", "Effect", "Toast", "Label"}));
}

TEST_F(ScreensTest, AFaderFadesItsGroupOutAndInThenCallsItsActionOnce) {
  for (const bool hasGroup : {false, true}) {
    SCOPED_TRACE(hasGroup ? "with a canvas group" : "without one");
    engine::SceneObject* panel = engine::CreateSceneObject("Panel");
    if (hasGroup) panel->AddComponent<engine::CanvasGroup>()->interactable = false;
    auto* fade = panel->AddComponent<UIFade>();
    std::vector<engine::CanvasGroup*> groups;
    panel->GetComponents(groups);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(fade->canvasGroup.Get(), groups[0]);
    engine::CanvasGroup& group = *groups[0];

    int done = 0;
    fade->FadeOut(0.5f, [&done] { ++done; });
    Run(0.25);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    EXPECT_EQ(done, 0);
    Run(0.3);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(done, 1);

    fade->FadeIn(0.5f, nullptr);
    Run(0.6);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(group.interactable, !hasGroup);
    EXPECT_TRUE(group.blocksPresses);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(ScreensTest, TwoFadesOnOneGroupRunSideBySide) {
  auto* fade = engine::CreateSceneObject("Panel")->AddComponent<UIFade>();
  std::vector<std::string> completed;
  fade->FadeOut(1.0f, [&] { completed.push_back("out"); });
  fade->FadeIn(0.5f, [&] { completed.push_back("in"); });
  Run(1.1);
  EXPECT_EQ(completed, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(fade->canvasGroup->alpha(), 0.0f);
}

}  // namespace
