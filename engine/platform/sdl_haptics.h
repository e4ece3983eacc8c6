#pragma once

#include <memory>

#include "engine/services/haptics.h"

namespace engine {

// Vibration through SDL's rumble: a game controller that can rumble, else a haptic device.
class SdlHaptics final : public Haptics {
 public:
  // nullptr when the system has no device that can vibrate.
  static std::unique_ptr<SdlHaptics> Open();
  ~SdlHaptics() override;

  void Vibrate() override;

 private:
  struct State;
  explicit SdlHaptics(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace engine
