#include "engine/services/local_social_client.h"

#include <utility>

namespace engine {

void LocalSocialClient::Initialize(std::function<void()> onComplete,
                                   std::function<void(bool isGameShown)> onHide) {
  ++m_initializeCalls;
  m_onHide = std::move(onHide);
  m_initialized = !m_fails;
  if (onComplete) onComplete();
}

void LocalSocialClient::SimulateHide(bool isGameShown) {
  // A copy, in case the callback starts the client again and replaces it.
  const auto onHide = m_onHide;
  if (onHide) onHide(isGameShown);
}

}  // namespace engine
