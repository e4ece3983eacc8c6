#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/runner/group_screens.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

namespace {

using Steps = std::vector<std::string>;

// Hands out the Ref instead of a pointer, so that a test can go on asking whether that very
// instance lives. A name that is not in the list gives an empty Ref.
engine::Ref<BaseUI> OpenScreen(const std::string& name) {
  const auto& open = UIManager::UIList();
  const auto found = open.find(name);
  return found == open.end() ? engine::Ref<BaseUI>() : found->second;
}

TEST_F(ScreensTest, OpeningAScreenBuildsItUnderItsLayerRunsItsStepsThenShowsAndRecordsIt) {
  UIManager& manager = *UIManager::Instance();
  manager.ShowUIWin();
  manager.ShowUIParkour();

  const auto win = OpenScreen(UIDict::UIWin);
  const auto hud = OpenScreen(UIDict::UIParkour);
  ASSERT_TRUE(win);
  ASSERT_TRUE(hud);
  // Both templates name the layer UI, yet the win screen belongs under DynamicLayer and the HUD
  // under StaticLayer.
  EXPECT_EQ(win->transform().parent(), &manager.DynamicLayer->transform());
  EXPECT_EQ(hud->transform().parent(), &manager.StaticLayer->transform());
  EXPECT_EQ(win->playerProxy, ProxyManager::GetProxy<PlayerDataProxy>());
  EXPECT_NE(win->playerProxy, nullptr);
  // The win screen must finish all three steps before the HUD starts its first, so each open
  // completes within its call.
  EXPECT_EQ(RecordingScreen::Steps(),
            (Steps{"UIWin:AwakeLogic", "UIWin:OnEnableLogic", "UIWin:Show", "UIParkour:AwakeLogic",
                   "UIParkour:OnEnableLogic", "UIParkour:Show"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScreensTest, OpeningAnOpenScreenAgainLeavesOneInstanceAndDoesNotShowItAgain) {
  UIManager& manager = *UIManager::Instance();
  manager.ShowUIParkour();
  const auto first = OpenScreen(UIDict::UIParkour);
  manager.ShowUIParkour();
  runtime.Frame();

  EXPECT_EQ(OpenScreen(UIDict::UIParkour), first);
  EXPECT_EQ(manager.StaticLayer->transform().childCount(), 1);
  // The list covers the whole test, so a second Show from the repeated open would make this 2.
  EXPECT_EQ(std::count(RecordingScreen::Steps().begin(), RecordingScreen::Steps().end(),
                       "UIParkour:Show"),
            1);
}

TEST_F(ScreensTest, AHiddenScreenIsForgottenGoesAtTheEndOfTheFrameAndReopensFresh) {
  UIManager& manager = *UIManager::Instance();
  manager.ShowUIWin();
  const auto first = OpenScreen(UIDict::UIWin);
  // A new instance starts with state 0, so the 7 marks this one and a 0 after reopening proves a
  // fresh build.
  RecorderOf(first.Get()).state = 7;
  // Drops the opening steps, so that the comparison after the frame sees only what closing adds.
  RecordingScreen::Steps().clear();

  first->Hide();
  // The name is free at once, while the object lasts until the frame ends.
  EXPECT_FALSE(UIManager::UIList().contains(UIDict::UIWin));
  EXPECT_TRUE(first);  // still there until the frame ends
  runtime.Frame();
  EXPECT_FALSE(first);
  EXPECT_EQ(RecordingScreen::Steps(), (Steps{"UIWin:OnDisableLogic"}));

  manager.ShowUIWin();
  const auto second = OpenScreen(UIDict::UIWin);
  ASSERT_TRUE(second);
  EXPECT_EQ(RecorderOf(second.Get()).state, 0);
  EXPECT_EQ(RecordingScreen::Steps().back(), "UIWin:Show");
}

TEST_F(ScreensTest, HideUIAloneLeavesTheScreenUpAndTheNextOpenBuildsASecond) {
  UIManager& manager = *UIManager::Instance();
  manager.ShowUIWin();
  const auto first = OpenScreen(UIDict::UIWin);
  // HideUI only takes the name off the open list; removing the object is left to the screen's own
  // Hide.
  UIManager::HideUI(UIDict::UIWin);
  UIManager::HideUI(UIDict::UILose);  // not open: ignored
  runtime.Frame();
  EXPECT_TRUE(first);

  manager.ShowUIWin();
  EXPECT_TRUE(first);
  EXPECT_NE(OpenScreen(UIDict::UIWin), first);
  // The first screen is no longer tracked but still sits in the layer beside the second.
  EXPECT_EQ(manager.DynamicLayer->transform().childCount(), 2);
}

TEST_F(ScreensTest, AScreenDestroyedWithoutItsHideCountsAsClosed) {
  UIManager& manager = *UIManager::Instance();
  manager.ShowUISelectSaw();
  const auto first = OpenScreen(UIDict::UISelectSaw);
  engine::Destroy(&first->object());
  runtime.Frame();

  manager.ShowUISelectSaw();
  const auto second = OpenScreen(UIDict::UISelectSaw);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
}

TEST_F(ScreensTest, TheManagerItsLayersAndOpenScreensSurviveASceneLoad) {
  // The source is already in use by the store, but the file only has to be there when the scene is
  // loaded.
  files->Add("scenes/Level.json", R"({"objects": [{"name": "Track"}]})");
  UIManager& manager = *UIManager::Instance();
  manager.ShowUIParkour();
  manager.ShowUIWin();
  const auto hud = OpenScreen(UIDict::UIParkour);
  // The mark shows after the load that the HUD is the same instance with its state kept, not a
  // rebuilt one.
  RecorderOf(hud.Get()).state = 3;

  ASSERT_TRUE(engine::SceneManager::LoadScene("Level"));
  // The switch of scenes takes effect with the frame, so everything below is checked after it.
  runtime.Frame();
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Level");
  ASSERT_EQ(UIManager::Instance(), &manager);
  ASSERT_TRUE(hud);
  EXPECT_EQ(RecorderOf(hud.Get()).state, 3);
  EXPECT_TRUE(OpenScreen(UIDict::UIWin));

  // The next level asks for the HUD again and gets the one it has.
  manager.ShowUIParkour();
  EXPECT_EQ(OpenScreen(UIDict::UIParkour), hud);
  EXPECT_EQ(manager.StaticLayer->transform().childCount(), 1);
}

// The runner group's screens open through the placed manager under their layers; once it is
// gone, each request names its screen in a warning and opens nothing.
TEST_F(ScreensTest, TheGroupsScreensOpenThroughThePlacedManagerAndOnlyThere) {
  UIManager& manager = *UIManager::Instance();
  ShowRunHud();
  ShowSawShop();
  ShowWinScreen();
  ASSERT_TRUE(OpenScreen(UIDict::UIParkour));
  ASSERT_TRUE(OpenScreen(UIDict::UISelectSaw));
  ASSERT_TRUE(OpenScreen(UIDict::UIWin));
  EXPECT_EQ(OpenScreen(UIDict::UIParkour)->transform().parent(), &manager.StaticLayer->transform());
  EXPECT_EQ(OpenScreen(UIDict::UIWin)->transform().parent(), &manager.DynamicLayer->transform());
  EXPECT_TRUE(log.Lines().empty());

  engine::Destroy(&manager.object());
  runtime.Frame();
  ASSERT_EQ(UIManager::Instance(), nullptr);
  log.Clear();
  RecordingScreen::Steps().clear();
  ShowLoseScreen();
  ShowWinScreen();
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
            (Steps{"PlayerGroup: no screen manager to open UILose",
                   "PlayerGroup: no screen manager to open UIWin"}));
  EXPECT_TRUE(RecordingScreen::Steps().empty());
}

// A screen that cannot open says so in one line naming it and builds nothing at all.
TEST_F(ScreensTest, AScreenWithoutATemplateOrWithoutAScreenOnItsRootLogsOneLineAndChangesNothing) {
  files->Add("templates/UILose.json", R"({"name": "UILose", "layer": "UI",
    "components": [{"type": "UiBox"}, {"type": "Image"}]})");
  struct Case {
    void (UIManager::*open)();
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {&UIManager::ShowUISetting, UIDict::UISetting, "there is no templates/UISetting.json"},
      {&UIManager::ShowUILose, UIDict::UILose,
       "the root of templates/UILose.json has no screen component"},
  };
  UIManager& manager = *UIManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t objects = runtime.world().objectCount();
    const size_t problems = store->problems().size();
    log.Clear();
    (manager.*c.open)();
    runtime.Frame();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Lines()[0].find(std::string("screen ") + c.name), std::string::npos);
    EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(runtime.world().objectCount(), objects);
    EXPECT_EQ(store->problems().size(), problems);
    EXPECT_TRUE(UIManager::UIList().empty());
    EXPECT_TRUE(RecordingScreen::Steps().empty());
  }
}

}  // namespace
