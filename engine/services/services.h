#pragma once

#include <filesystem>

namespace engine {

class SaveStore;
class Analytics;
class SocialClient;
class Haptics;
class LocalSocialClient;
class LocalSaveStore;

// How the program sets up the local services, once at start.
struct LocalServiceOptions {
  // Where saves and the analytics log live (the program picks it, see DefaultDataDirectory);
  // an empty path, as before any set-up, keeps saves in memory and writes no analytics.
  std::filesystem::path dataDir;
  // Makes the social client's start fail.
  bool socialFails = false;
};

// The outside services in use, those of the current Runtime. Each defaults to its local
// implementation; a phone build or a test installs its own. Installed services are not owned.
namespace Services {
SaveStore& GetSaveStore();
Analytics& GetAnalytics();
SocialClient& GetSocial();
Haptics& GetHaptics();

// Installs a service (nullptr restores the local default).
void SetSaveStore(SaveStore* store);
void SetAnalytics(Analytics* analytics);
void SetSocial(SocialClient* social);
void SetHaptics(Haptics* haptics);

// Sets up the local defaults. Meant for start-up, before they are used; a later call moves
// them in place (the store forgets what it read), so references to them stay valid.
void ConfigureLocal(const LocalServiceOptions& options);
// The directory the local defaults use (empty: memory only).
std::filesystem::path LocalDataDirectory();
// The local save store, also when another store is installed.
LocalSaveStore& LocalStore();
// The local social stand-in, also when another client is installed (to play its hide callback).
LocalSocialClient& LocalSocial();
}  // namespace Services

}  // namespace engine
