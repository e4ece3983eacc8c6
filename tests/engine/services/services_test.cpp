#include "engine/services/services.h"

#include <gtest/gtest.h>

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
  Services::ConfigureLocal({.dataDir = std::filesystem::path()});
  Haptics& local = Services::HapticsService();
  CountingHaptics mine;

  Services::SetHaptics(&mine);
  Services::HapticsService().Vibrate();
  EXPECT_EQ(mine.calls, 1);
  EXPECT_EQ(&Services::HapticsService(), static_cast<Haptics*>(&mine));

  Services::SetHaptics(nullptr);
  EXPECT_EQ(&Services::HapticsService(), &local);

  LocalSaveStore store({});
  LocalSocialClient social;
  Services::SetStore(&store);
  Services::SetSocial(&social);
  EXPECT_EQ(&Services::Store(), static_cast<SaveStore*>(&store));
  EXPECT_EQ(&Services::Social(), static_cast<SocialClient*>(&social));
  EXPECT_NE(&Services::LocalSocial(), &social);
  Services::SetStore(nullptr);
  Services::SetSocial(nullptr);
  EXPECT_NE(&Services::Store(), static_cast<SaveStore*>(&store));
  EXPECT_EQ(&Services::Social(), &Services::LocalSocial());
}

TEST(Services, ConfiguringTheDefaultsMovesThemInPlace) {
  test::TempDir temp;
  Services::ConfigureLocal({.dataDir = std::filesystem::path()});
  SaveStore& store = Services::Store();
  SocialClient& social = Services::Social();

  Services::ConfigureLocal({.dataDir = temp / "data", .socialFails = true});
  EXPECT_EQ(&Services::Store(), static_cast<SaveStore*>(&store));
  EXPECT_EQ(&Services::Social(), static_cast<SocialClient*>(&social));
  EXPECT_EQ(Services::LocalDataDirectory(), temp / "data");

  Services::Store().Save("GLOBAL", "K", 1);
  Services::AnalyticsClient().DesignEvent("GameStartLevel:0");
  bool completed = false;
  Services::Social().Initialize([&] { completed = true; }, nullptr);

  EXPECT_EQ(test::Entries(temp / "data"),
            (std::set<std::string>{"GLOBAL.json", "analytics.jsonl"}));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(Services::Social().IsInitialized());

  Services::ConfigureLocal({.dataDir = std::filesystem::path()});
}

}  // namespace
}  // namespace engine
