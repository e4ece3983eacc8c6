#include "engine/services/services.h"

#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_haptics.h"
#include "engine/services/local_save_store.h"
#include "engine/services/local_social_client.h"

namespace engine {
namespace {

// `dataDir` must stay declared before `store` and `analytics`: members are initialized in
// declaration order, and both are constructed from it.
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

// The services of one run: a fresh Runtime starts with the local defaults and nothing installed.
struct ServiceSet {
  explicit ServiceSet(Runtime&) {}
  Installed installed;
  // Made on first use or by ConfigureLocal, whichever comes first.
  std::unique_ptr<LocalDefaults> defaults;
};

ServiceSet& Current() {
  return Runtime::Current().Module<ServiceSet>();
}

Installed& Chosen() {
  return Current().installed;
}

// Builds the defaults with empty options if nothing has made them yet, so even a getter called
// before ConfigureLocal has something to return.
LocalDefaults& Defaults(ServiceSet& set = Current()) {
  if (!set.defaults) set.defaults = std::make_unique<LocalDefaults>(LocalServiceOptions{});
  return *set.defaults;
}

}  // namespace

namespace Services {

SaveStore& GetSaveStore() {
  ServiceSet& set = Current();
  return set.installed.store ? *set.installed.store : Defaults(set).store;
}
Analytics& GetAnalytics() {
  ServiceSet& set = Current();
  return set.installed.analytics ? *set.installed.analytics : Defaults(set).analytics;
}
SocialClient& GetSocial() {
  ServiceSet& set = Current();
  return set.installed.social ? *set.installed.social : Defaults(set).social;
}
Haptics& GetHaptics() {
  ServiceSet& set = Current();
  return set.installed.haptics ? *set.installed.haptics : Defaults(set).haptics;
}

void SetSaveStore(SaveStore* store) {
  Chosen().store = store;
}
void SetAnalytics(Analytics* analytics) {
  Chosen().analytics = analytics;
}
void SetSocial(SocialClient* social) {
  Chosen().social = social;
}
void SetHaptics(Haptics* haptics) {
  Chosen().haptics = haptics;
}

void ConfigureLocal(const LocalServiceOptions& options) {
  ServiceSet& set = Current();
  if (!set.defaults) {
    set.defaults = std::make_unique<LocalDefaults>(options);
    return;
  }
  // The object is updated rather than replaced, because callers may hold references into it from
  // the getters.
  LocalDefaults& defaults = *set.defaults;
  defaults.dataDir = options.dataDir;
  defaults.store.SetDataDirectory(defaults.dataDir);
  defaults.analytics.SetDataDirectory(defaults.dataDir);
  defaults.social.SetFails(options.socialFails);
}

std::filesystem::path LocalDataDirectory() {
  return Defaults().dataDir;
}

LocalSaveStore& LocalStore() {
  return Defaults().store;
}

// Ignores the installed client and, like any use of the defaults, creates them if needed.
LocalSocialClient& LocalSocial() {
  return Defaults().social;
}

}  // namespace Services
}  // namespace engine
