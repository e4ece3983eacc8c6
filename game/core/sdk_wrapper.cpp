/*
 * Forwards the game's calls to the engine's analytics, social and haptics services and keeps no
 * state of its own. Start-up brings analytics up first, then the social client, whose result
 * arrives in a callback. The SendEvent overloads all funnel into one function that sends and logs
 * the identifier.
 */
#include "game/core/sdk_wrapper.h"

#include "engine/base/log.h"
#include "engine/runtime/time.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/services/services.h"
#include "engine/services/social_client.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"

void SDKWrapper::InitSDK() {
  engine::Services::GetAnalytics().Initialize();
  engine::SocialClient& social = engine::Services::GetSocial();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Initialize(&SDKWrapper::InitCallback, &SDKWrapper::OnHideGame);
}

void SDKWrapper::InitCallback() {
  engine::SocialClient& social = engine::Services::GetSocial();
  // The callback carries no result, so success is read back from the client itself.
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    engine::Log::Info("Failed to initialize the social network client");
  }
}

void SDKWrapper::OnHideGame(bool isGameShown) {
  engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void SDKWrapper::Vibrate() {
  // Null before the proxies are registered; the call then does nothing.
  const PlayerDataProxy* player = ProxyManager::GetProxy<PlayerDataProxy>();
  if (player && player->Vibrate()) engine::Services::GetHaptics().Vibrate();
}

void SDKWrapper::SendEvent(const std::string& s1) {
  SendDesignEvent(s1);
}

void SDKWrapper::SendEvent(const std::string& s1, const std::string& s2) {
  // "GameStartLevel" and "3" become "GameStartLevel:3". Parts are not escaped, so a ':' inside one
  // looks like a further part.
  SendDesignEvent(s1 + ":" + s2);
}

void SDKWrapper::SendEvent(const std::string& s1, const std::string& s2, const std::string& s3) {
  SendDesignEvent(s1 + ":" + s2 + ":" + s3);
}

void SDKWrapper::SendEvent(const std::string& s1, const std::string& s2, const std::string& s3,
                           const std::string& s4) {
  SendDesignEvent(s1 + ":" + s2 + ":" + s3 + ":" + s4);
}

void SDKWrapper::SendDesignEvent(const std::string& id) {
  engine::Services::GetAnalytics().DesignEvent(id);
  engine::Log::Info("Analytics.DesignEvent:" + id);
}

// Goes straight to analytics, so unlike design events it leaves no log line.
void SDKWrapper::ProgressionEvent(const std::string& s1, const std::string& s2) {
  engine::Services::GetAnalytics().ProgressionEvent(engine::ProgressionStatus::Complete, s1, s2);
}
