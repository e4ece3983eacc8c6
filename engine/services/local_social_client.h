#pragma once

#include "engine/services/social_client.h"

namespace engine {

// A stand-in for the social network on this machine. Initialize finishes at once: it sets the
// outcome, then calls `onComplete` before it returns. With `fails` set the start fails and
// IsInitialized stays false.
class LocalSocialClient final : public SocialClient {
 public:
  explicit LocalSocialClient(bool fails = false) : m_fails(fails) {}

  bool IsInitialized() const override { return m_initialized; }
  void ActivateApp() override { ++m_activateAppCalls; }
  void Initialize(std::function<void()> onComplete,
                  std::function<void(bool isGameShown)> onHide) override;

  // Plays the client's interface covering (false) or uncovering (true) the game: calls the hide
  // callback given to the last Initialize, if any.
  void SimulateHide(bool isGameShown);
  // Applies to the next Initialize.
  void SetFails(bool fails) { m_fails = fails; }

  int ActivateAppCalls() const { return m_activateAppCalls; }
  int InitializeCalls() const { return m_initializeCalls; }

 private:
  bool m_fails;
  bool m_initialized = false;
  int m_activateAppCalls = 0;
  int m_initializeCalls = 0;
  std::function<void(bool)> m_onHide;
};

}  // namespace engine
