#include "game/core/sdk_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/services/local_save_store.h"
#include "engine/services/services.h"
#include "engine/services/social_client.h"
#include "game/core/game_application.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "support/log_capture.h"

namespace {

// Both kinds of event go into one list, so their order is kept, and the leading word tells them
// apart.
struct RecordingAnalytics : engine::Analytics {
  int initializations = 0;
  std::vector<std::string> events;
  void Initialize() override { ++initializations; }
  void DesignEvent(const std::string& id) override { events.push_back("design " + id); }
  void ProgressionEvent(engine::ProgressionStatus status, const std::string& p1,
                        const std::string& p2) override {
    events.push_back(std::string("progression ") + engine::ProgressionStatusName(status) + " " +
                     p1 + " " + p2);
  }
};

// A social client whose start finishes at once: Initialize calls onComplete before it returns.
// With `succeeds` false the callback still runs, but IsInitialized stays false, as after a failed
// start.
struct ScriptedSocial : engine::SocialClient {
  bool initialized = false;
  bool succeeds = true;
  int initializeCalls = 0;
  int activateCalls = 0;
  std::function<void(bool)> hide;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override { ++activateCalls; }
  void Initialize(std::function<void()> onComplete, std::function<void(bool)> onHide) override {
    ++initializeCalls;
    hide = std::move(onHide);
    // Set before onComplete runs, so that a callback asking IsInitialized sees the outcome of this
    // start.
    initialized = succeeds;
    onComplete();
  }
};

struct CountingHaptics : engine::Haptics {
  int vibrations = 0;
  void Vibrate() override { ++vibrations; }
};

class SdkWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Services::SetSaveStore(&store);
    engine::Services::SetAnalytics(&analytics);
    engine::Services::SetSocial(&social);
    engine::Services::SetHaptics(&haptics);
  }
  // Services holds plain pointers to members of this fixture, so they are cleared while those
  // members still exist. `runtime` is declared first and therefore destroyed last, after the store
  // and the clients.
  void TearDown() override {
    engine::Services::SetSaveStore(nullptr);
    engine::Services::SetAnalytics(nullptr);
    engine::Services::SetSocial(nullptr);
    engine::Services::SetHaptics(nullptr);
  }

  engine::Runtime runtime;
  engine::LocalSaveStore store{std::filesystem::path()};
  RecordingAnalytics analytics;
  ScriptedSocial social;
  CountingHaptics haptics;
  engine::LogCapture log;
};

TEST_F(SdkWrapperTest, StartUpSetsTheFrameRateLoadsTheRecordAndStartsTheClients) {
  // No proxy exists yet, so the one found below was registered by Initialize.
  EXPECT_EQ(ProxyManager::GetProxy<PlayerDataProxy>(), nullptr);
  GameApplication::Initialize();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  const PlayerDataProxy* player = ProxyManager::GetProxy<PlayerDataProxy>();
  ASSERT_NE(player, nullptr);
  EXPECT_DOUBLE_EQ(player->Money(), 1000.0);
  EXPECT_EQ(analytics.initializations, 1);
  EXPECT_EQ(social.initializeCalls, 1);
  EXPECT_EQ(social.activateCalls, 1);  // from the completion callback
}

TEST_F(SdkWrapperTest, AnAlreadyStartedSocialClientIsOnlyActivated) {
  social.initialized = true;
  SDKWrapper::InitSDK();
  EXPECT_EQ(social.initializeCalls, 0);
  EXPECT_EQ(social.activateCalls, 1);
}

TEST_F(SdkWrapperTest, AFailedSocialStartIsLoggedAndNotActivated) {
  social.succeeds = false;
  SDKWrapper::InitSDK();
  // The completion callback takes no argument and runs after a failure too, so the wrapper has to
  // ask the client whether it started.
  EXPECT_EQ(social.activateCalls, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("social"), std::string::npos);
}

TEST_F(SdkWrapperTest, DesignEventsJoinTheirPartsWithColonsThenLog) {
  SDKWrapper::SendEvent("GameStartLevel", "0");
  SDKWrapper::SendEvent("a", "b", "c", "d");
  // An empty part still gets its colon, giving "x:", while a single part gets none. Colons inside
  // a part are not escaped: "q:r" reads like two parts in the joined id.
  SDKWrapper::SendEvent("x", "");
  SDKWrapper::SendEvent("one");
  SDKWrapper::SendEvent("p", "q:r", "s");
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{"design GameStartLevel:0", "design a:b:c:d",
                                      "design x:", "design one", "design p:q:r:s"}));
  ASSERT_EQ(log.Lines().size(), 5u);
  const std::string& line = log.Lines()[0];
  ASSERT_GE(line.size(), std::string("GameStartLevel:0").size());
  // Seventeen characters: the sixteen of the id and the colon in front of it. Whatever comes
  // earlier in the line is left unchecked.
  EXPECT_EQ(line.substr(line.size() - 17), ":GameStartLevel:0");
}

TEST_F(SdkWrapperTest, ProgressionEventsCarryTheCompletionStatusAndAreNotLogged) {
  // The caller passes only the two names; the Complete status comes from the wrapper.
  SDKWrapper::ProgressionEvent("world", "level");
  EXPECT_EQ(analytics.events, std::vector<std::string>{"progression Complete world level"});
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SdkWrapperTest, VibrateFollowsTheSavedSwitchWithoutARestart) {
  SDKWrapper::Vibrate();  // no record yet: nothing to read, no vibration
  EXPECT_EQ(haptics.vibrations, 0);
  GameApplication::InitGlobalProxy();
  PlayerDataProxy* player = ProxyManager::GetProxy<PlayerDataProxy>();
  // Neither change of the switch is saved or reloaded, so Vibrate has to read the live record at
  // each call.
  player->SetVibrate(false);
  SDKWrapper::Vibrate();
  EXPECT_EQ(haptics.vibrations, 0);
  player->SetVibrate(true);
  SDKWrapper::Vibrate();
  EXPECT_EQ(haptics.vibrations, 1);
}

TEST_F(SdkWrapperTest, TheHideCallbackSetsTheTimeScaleOutright) {
  SDKWrapper::InitSDK();
  // Neither 0 nor 1, so the test can tell setting from restoring: false gives 0, and true gives 1
  // rather than going back to 0.5.
  engine::Time::SetTimeScale(0.5f);
  social.hide(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  social.hide(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
