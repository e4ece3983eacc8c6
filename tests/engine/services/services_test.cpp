/*
 * Checks how Services hands out its implementations. A test can install its own object by pointer,
 * and nullptr brings the built-in local one back. ConfigureLocal changes the settings of the
 * built-in objects without replacing them, so references obtained earlier stay usable. Each test
 * creates a Runtime before its first call to Services.
 */
#include "engine/services/services.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/services/local_save_store.h"
#include "engine/services/local_social_client.h"
#include "service_test_support.h"

namespace engine {
namespace {

class CountingHaptics final : public Haptics {
 public:
  void Vibrate() override { ++calls; }
  int calls = 0;
};

TEST(Services, AnInstalledServiceIsUsedUntilNullptrRestoresTheDefault) {
  Runtime runtime;
  // Remembered so that the restored default can be recognised by address.
  Haptics& local = Services::GetHaptics();
  CountingHaptics mine;

  Services::SetHaptics(&mine);
  Services::GetHaptics().Vibrate();
  EXPECT_EQ(mine.calls, 1);
  EXPECT_EQ(&Services::GetHaptics(), static_cast<Haptics*>(&mine));

  // Also needed for cleanup: mine is a local object, and the installed pointer must not outlast
  // it.
  Services::SetHaptics(nullptr);
  EXPECT_EQ(&Services::GetHaptics(), &local);

  LocalSaveStore store({});
  LocalSocialClient social;
  Services::SetSaveStore(&store);
  Services::SetSocial(&social);
  EXPECT_EQ(&Services::GetSaveStore(), static_cast<SaveStore*>(&store));
  EXPECT_EQ(&Services::GetSocial(), static_cast<SocialClient*>(&social));
  // LocalSocial keeps returning the built-in client even while another is installed.
  EXPECT_NE(&Services::LocalSocial(), &social);
  Services::SetSaveStore(nullptr);
  Services::SetSocial(nullptr);
  EXPECT_NE(&Services::GetSaveStore(), static_cast<SaveStore*>(&store));
  EXPECT_EQ(&Services::GetSocial(), &Services::LocalSocial());
}

TEST(Services, ConfiguringTheDefaultsMovesThemInPlace) {
  // Declared before the runtime so that it is destroyed after it, and the folder outlasts the
  // runtime.
  test::TempDir temp;
  Runtime runtime;
  // Taken before ConfigureLocal, so the address checks below can show that the same objects
  // remain.
  SaveStore& store = Services::GetSaveStore();
  SocialClient& social = Services::GetSocial();

  Services::ConfigureLocal({.dataDir = temp / "data", .socialFails = true});
  EXPECT_EQ(&Services::GetSaveStore(), static_cast<SaveStore*>(&store));
  EXPECT_EQ(&Services::GetSocial(), static_cast<SocialClient*>(&social));
  EXPECT_EQ(Services::LocalDataDirectory(), temp / "data");

  Services::GetSaveStore().Save("GLOBAL", "K", 1);
  Services::GetAnalytics().DesignEvent("GameStartLevel:0");
  bool completed = false;
  // The callback runs before Initialize returns, so capturing the local flag by reference is fine.
  // No hide callback is given.
  Services::GetSocial().Initialize([&] { completed = true; }, nullptr);

  // Both files in the new folder show that the save store and the analytics each received the
  // configured directory.
  EXPECT_EQ(test::Entries(temp / "data"),
            (std::set<std::string>{"GLOBAL.json", "analytics.jsonl"}));
  EXPECT_TRUE(completed);
  // Completion was reported although the start failed, so the socialFails option reached the
  // built-in client.
  EXPECT_FALSE(Services::GetSocial().IsInitialized());
}

}  // namespace
}  // namespace engine
