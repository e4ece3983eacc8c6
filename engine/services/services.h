#pragma once

namespace engine {

class SaveStore;
class Analytics;
class SocialClient;
class Haptics;

// The outside services in use. Each defaults to its local implementation; a phone build or a
// test installs its own. Installed services are not owned.
namespace Services {
SaveStore& Store();
Analytics& AnalyticsClient();
SocialClient& Social();
Haptics& HapticsService();

void SetStore(SaveStore* store);
void SetAnalytics(Analytics* analytics);
void SetSocial(SocialClient* social);
void SetHaptics(Haptics* haptics);
}  // namespace Services

}  // namespace engine
