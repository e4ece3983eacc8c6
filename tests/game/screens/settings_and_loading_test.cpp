#include <gtest/gtest.h>

#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/screens/end_screens_fixture.h"
#include "game/screens/loading.h"
#include "game/screens/setting_options.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_setting.h"

namespace {

class SettingsTest : public EndScreensTest {
 protected:
  PlayerDataProxy& record() { return *ProxyManager::GetProxy<PlayerDataProxy>(); }

  SettingOptions& Switch(SettingOption option) {
    UISetting* screen = Open<UISetting>(UIDict::UISetting);
    EXPECT_NE(screen, nullptr);
    std::vector<SettingOptions*> switches;
    screen->object().GetComponentsInSubtree(switches);
    for (SettingOptions* each : switches) {
      if (each->Option == option) return *each;
    }
    ADD_FAILURE() << "no switch for the option";
    return *screen->object().GetComponentInSubtree<SettingOptions>();
  }
};

TEST_F(SettingsTest, OpeningTwicePausesOnceAndClosingResumes) {
  UIManager::Instance()->ShowUISetting();
  UIManager::Instance()->ShowUISetting();
  EXPECT_EQ(UIManager::Instance()->DynamicLayer->transform().childCount(), 1);
  // The list is exact: the second call may add neither a child to the layer nor another "Pause:1".
  EXPECT_EQ(signals->heard, std::vector<std::string>{"Pause:1"});

  Open<UISetting>(UIDict::UISetting)->Hide();
  EXPECT_EQ(signals->heard, (std::vector<std::string>{"Pause:1", "Pause:0"}));
  EXPECT_FALSE(UIManager::UIList().contains(UIDict::UISetting));
}

TEST_F(SettingsTest, ASwitchOpensOnTheSavedFlagWithTheKnobMirroredAndTheOffColours) {
  // The flag is saved before the screen opens, so the switch has to pick it up from the record.
  // Clearing the list drops what that write signalled, leaving the last check to speak of the
  // opening alone.
  record().SetMusic(false);
  signals->heard.clear();
  UIManager::Instance()->ShowUISetting();
  SettingOptions& music = Switch(SettingOption::Music);
  SettingOptions& sound = Switch(SettingOption::Sound);
  // With an x of 0 the mirrored and the authored place would be the same, and the position check
  // below would prove nothing.
  ASSERT_GT(music.InitialCirclePosition.x, 0.0f) << "the knob's authored place was not kept";
  Run(0.25);

  EXPECT_FALSE(music.active);
  // Off is the authored place with x negated while y and z stay, so (x, y, z) becomes (-x, y, z).
  EXPECT_EQ(music.Circle->transform().localPosition(),
            glm::vec3(-music.InitialCirclePosition.x, music.InitialCirclePosition.y,
                      music.InitialCirclePosition.z));
  EXPECT_EQ(music.BtnImg->color, music.BtnInActiveColor.ToColor());
  EXPECT_EQ(music.CircleImg->color, music.CircleInActiveColor.ToColor());
  EXPECT_TRUE(sound.active);
  EXPECT_EQ(sound.Circle->transform().localPosition(), sound.InitialCirclePosition);
  EXPECT_EQ(sound.BtnImg->color, sound.BtnActiveColor.ToColor());
  EXPECT_EQ(signals->heard, std::vector<std::string>{"Pause:1"});  // opening writes no flag
}

TEST_F(SettingsTest, ADoubleTapFlipsTheFlagTwiceAndSettlesOnTheFirstState) {
  UIManager::Instance()->ShowUISetting();
  SettingOptions& vibrate = Switch(SettingOption::Vibrate);
  Run(0.25);
  engine::Button& button = *vibrate.Btn;
  button.Click();
  runtime.Frame();
  // The second click comes one frame after the first, well before the 0.25 s given for settling.
  // The flag and its signals are checked with no further frame, so they must follow the click at
  // once, while the look is checked later.
  button.Click();
  EXPECT_TRUE(record().Vibrate());
  EXPECT_EQ(signals->heard, (std::vector<std::string>{"Pause:1", "Vibrate:0", "Vibrate:1"}));
  Run(0.25);
  EXPECT_TRUE(vibrate.active);
  EXPECT_EQ(vibrate.Circle->transform().localPosition(), vibrate.InitialCirclePosition);
  EXPECT_EQ(vibrate.BtnImg->color, vibrate.BtnActiveColor.ToColor());
}

TEST_F(SettingsTest, AKnobAuthoredOnTheMiddleStaysWhileItsColoursChange) {
  UIManager::Instance()->ShowUISetting();
  SettingOptions& sound = Switch(SettingOption::Sound);
  // Mirroring x = 0 gives the same place, so on and off share (0, 3, 0). The colours are then the
  // visible sign of the change.
  sound.InitialCirclePosition = glm::vec3(0.0f, 3.0f, 0.0f);
  Run(0.25);
  sound.OnClick();
  Run(0.25);
  EXPECT_FALSE(record().Sound());
  EXPECT_EQ(sound.Circle->transform().localPosition(), glm::vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(sound.CircleImg->color, sound.CircleInActiveColor.ToColor());
}

// The Loading component of the active scene, or nullptr.
Loading* FindLoading() {
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().rootObjects()) {
    if (Loading* loading = root->GetComponentInSubtree<Loading>()) return loading;
  }
  return nullptr;
}

// A load's own progress frame by frame, and the label and the take-over it gives.
std::vector<std::string> LoadingTexts(const std::vector<float>& loadProgress, int& takeOverFrame) {
  engine::SceneObject* object = engine::CreateSceneObject("Loading");
  Loading& loading = *object->AddComponent<Loading>();
  engine::Text& label = *object->AddComponent<engine::Text>();
  loading.ProgressText = engine::Ref<engine::Text>(&label);
  std::vector<std::string> texts;
  takeOverFrame = 0;
  for (size_t frame = 0; frame < loadProgress.size() && takeOverFrame == 0; ++frame) {
    if (loading.Advance(loadProgress[frame])) takeOverFrame = static_cast<int>(frame) + 1;
    texts.push_back(label.text);
  }
  return texts;
}

TEST(LoadingCount, AFastLoadStillCountsOnePercentAFrameTo91ThenShows100) {
  engine::Runtime runtime;
  int takeOver = 0;
  const auto texts = LoadingTexts(std::vector<float>(200, 0.9f), takeOver);
  // Progress is 0.9 from the first frame, yet the count still runs: frames 1 to 91 show 1% to 91%,
  // and frame 92 shows 100% and takes over. The 200 entries are just an upper bound. A wrong frame
  // must stop the test here, because texts is indexed up to 91 below.
  ASSERT_EQ(takeOver, 92);
  for (int frame = 1; frame <= 91; ++frame) {
    EXPECT_EQ(texts[frame - 1], std::to_string(frame) + "%") << "frame " << frame;
  }
  EXPECT_EQ(texts[91], "100%");
}

TEST(LoadingCount, ASlowLoadShowsItsOwnProgressAfter91UntilItIsReady) {
  engine::Runtime runtime;
  // These 91 frames use up the count. After them the load's own value is shown: 0.3 gives 30%,
  // 0.57 gives 57%, and 0.899 rounds to 90% without being ready. Then 0.9 gives 100% and takes
  // over on frame 95.
  std::vector<float> progress(91, 0.1f);
  for (float p : {0.3f, 0.57f, 0.899f, 0.9f}) progress.push_back(p);
  int takeOver = 0;
  const auto texts = LoadingTexts(progress, takeOver);
  EXPECT_EQ(takeOver, 95);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 90, texts.end()),
            (std::vector<std::string>{"91%", "30%", "57%", "90%", "100%"}));
}

TEST_F(ScreensContentTest, TheLoadingSceneOpensTheMainSceneOnItsNinetySecondFrame) {
  ASSERT_TRUE(store->LoadProject());
  store->InstallSceneSource();
  ASSERT_TRUE(runtime.Boot("Loading"));
  Loading* loading = FindLoading();
  ASSERT_NE(loading, nullptr);
  // Kept as a Ref because the scene change destroys the loading objects. After frame 92 the raw
  // loading pointer must not be used, while the Ref can still be asked and turns false.
  const engine::Ref<engine::Text> label = loading->ProgressText;
  for (int frame = 1; frame <= 91; ++frame) runtime.Frame();
  EXPECT_EQ(label->text, "91%");
  EXPECT_EQ(loading->VersionText->text, "V " + engine::Application::version());
  runtime.Frame();
  EXPECT_FALSE(label) << "the main scene did not take over";
  EXPECT_NE(UIManager::Instance(), nullptr);
}

TEST_F(ScreensContentTest, ALoadingSceneWithoutASceneToLoadKeepsItsTextAndStays) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(files->Read("scenes/Loading.json", bytes, error));
  std::string scene(bytes.begin(), bytes.end());
  const std::string named = "\"SceneName\": \"Main\"";
  // The text must match the file exactly, spacing included. Without this stop, replace would throw
  // on a position of npos.
  ASSERT_NE(scene.find(named), std::string::npos);
  scene.replace(scene.find(named), named.size(), "\"SceneName\": \"\"");
  // The changed scene goes in under the same path before the project loads and the runtime boots,
  // so the boot gets the edited text.
  files->Add("scenes/Loading.json", scene);
  ASSERT_TRUE(store->LoadProject());
  store->InstallSceneSource();
  ASSERT_TRUE(runtime.Boot("Loading"));
  // 120 frames are well past the 92 after which a normal load takes over, so a scene still there
  // has really stayed.
  for (int frame = 0; frame < 120; ++frame) runtime.Frame();
  Loading* loading = FindLoading();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->operation, nullptr);
  EXPECT_EQ(loading->ProgressText->text, "0%");
}

}  // namespace
