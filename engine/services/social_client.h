#pragma once

#include <functional>

namespace engine {

class SocialClient {
 public:
  virtual ~SocialClient() = default;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  // `onComplete` runs once when the start finished (successfully or not: ask IsInitialized);
  // `onHide(isGameShown)` whenever the client's own interface covers or uncovers the game.
  virtual void Initialize(std::function<void()> onComplete,
                          std::function<void(bool isGameShown)> onHide) = 0;
};

}  // namespace engine
