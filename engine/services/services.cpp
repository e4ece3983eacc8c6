#include "engine/services/services.h"

#include <memory>

#include "engine/services/local_analytics.h"
#include "engine/services/local_haptics.h"
#include "engine/services/local_save_store.h"
#include "engine/services/local_social_client.h"

namespace engine {
namespace {

struct LocalDefaults {
  explicit LocalDefaults(const LocalServiceOptions& options)
      : dataDir(options.dataDir), store(dataDir), analytics(dataDir), social(options.socialFails) {}

  std::filesystem::path dataDir;
  LocalSaveStore store;
  LocalAnalytics analytics;
  LocalSocialClient social;
  LocalHaptics haptics;
};

struct Installed {
  SaveStore* store = nullptr;
  Analytics* analytics = nullptr;
  SocialClient* social = nullptr;
  Haptics* haptics = nullptr;
};

Installed g_installed;
// Made on first use or by ConfigureLocal, whichever comes first.
std::unique_ptr<LocalDefaults> g_defaults;

LocalDefaults& Defaults() {
  if (!g_defaults) g_defaults = std::make_unique<LocalDefaults>(LocalServiceOptions{});
  return *g_defaults;
}

}  // namespace

namespace Services {

SaveStore& GetSaveStore() {
  return g_installed.store ? *g_installed.store : Defaults().store;
}
Analytics& GetAnalytics() {
  return g_installed.analytics ? *g_installed.analytics : Defaults().analytics;
}
SocialClient& GetSocial() {
  return g_installed.social ? *g_installed.social : Defaults().social;
}
Haptics& GetHaptics() {
  return g_installed.haptics ? *g_installed.haptics : Defaults().haptics;
}

void SetSaveStore(SaveStore* store) {
  g_installed.store = store;
}
void SetAnalytics(Analytics* analytics) {
  g_installed.analytics = analytics;
}
void SetSocial(SocialClient* social) {
  g_installed.social = social;
}
void SetHaptics(Haptics* haptics) {
  g_installed.haptics = haptics;
}

void ConfigureLocal(const LocalServiceOptions& options) {
  if (!g_defaults) {
    g_defaults = std::make_unique<LocalDefaults>(options);
    return;
  }
  LocalDefaults& defaults = *g_defaults;
  defaults.dataDir = options.dataDir;
  defaults.store.SetDataDirectory(defaults.dataDir);
  defaults.analytics.SetDataDirectory(defaults.dataDir);
  defaults.social.SetFails(options.socialFails);
}

std::filesystem::path LocalDataDirectory() {
  return Defaults().dataDir;
}

LocalSocialClient& LocalSocial() {
  return Defaults().social;
}

}  // namespace Services
}  // namespace engine
