#pragma once

#include "engine/services/haptics.h"

namespace engine {

// Haptics without a device: counts the vibrations asked for.
class LocalHaptics final : public Haptics {
 public:
  void Vibrate() override { ++m_vibrateCalls; }
  int VibrateCalls() const { return m_vibrateCalls; }

 private:
  int m_vibrateCalls = 0;
};

}  // namespace engine
