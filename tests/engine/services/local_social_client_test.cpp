/*
 * Checks the start-up contract of LocalSocialClient. Initialize runs its completion callback
 * before it returns, whether or not the start worked, so callers have to ask IsInitialized
 * afterwards. Later hides arrive through the second callback given to Initialize.
 */
#include "engine/services/local_social_client.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Starts the client the way the game does: on completion, activate if the start worked.
struct Starter {
  LocalSocialClient& client;
  int completions = 0;
  std::vector<bool> hides;

  void Start() {
    // Both callbacks capture this, so the Starter must stay alive and unmoved while the client may
    // still call them.
    client.Initialize(
        [this] {
          // Counted before the check, so failed starts are included, while ActivateApp is called
          // after a successful one.
          ++completions;
          if (client.IsInitialized()) client.ActivateApp();
        },
        [this](bool isGameShown) { hides.push_back(isGameShown); });
  }
};

TEST(LocalSocialClient, StartsAndCompletesBeforeInitializeReturns) {
  LocalSocialClient client;
  Starter starter{client, 0, {}};
  starter.Start();

  EXPECT_TRUE(client.IsInitialized());
  EXPECT_EQ(starter.completions, 1);
  EXPECT_EQ(client.ActivateAppCalls(), 1);
  EXPECT_EQ(client.InitializeCalls(), 1);
}

TEST(LocalSocialClient, AFailingStartStillCompletesButStaysUninitialised) {
  LocalSocialClient client(true);
  Starter starter{client, 0, {}};
  starter.Start();

  EXPECT_FALSE(client.IsInitialized());
  EXPECT_EQ(starter.completions, 1);
  EXPECT_EQ(client.ActivateAppCalls(), 0);
}

TEST(LocalSocialClient, SimulatedHidesReachTheHideCallbackInOrder) {
  LocalSocialClient client;
  client.SimulateHide(false);  // not started yet: nobody to tell
  Starter starter{client, 0, {}};
  starter.Start();
  client.SimulateHide(false);
  client.SimulateHide(true);
  EXPECT_EQ(starter.hides, (std::vector<bool>{false, true}));
}

TEST(LocalSocialClient, AFailOptionSetLaterAppliesToTheNextStart) {
  LocalSocialClient client;
  Starter starter{client, 0, {}};
  starter.Start();
  // The option does not touch the current state, so the client stays initialised until the next
  // Start fails.
  client.SetFails(true);
  EXPECT_TRUE(client.IsInitialized());
  starter.Start();
  EXPECT_FALSE(client.IsInitialized());
  EXPECT_EQ(starter.completions, 2);
}

}  // namespace
}  // namespace engine
