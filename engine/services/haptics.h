#pragma once

namespace engine {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // One default short vibration.
  virtual void Vibrate() = 0;
};

}  // namespace engine
