/*
 * Supplies frame deltas, measured on the steady clock or played from a fixed step, and wall-clock
 * time reached through one replaceable pointer.
 */
#include "engine/base/clock.h"

#include <chrono>

namespace engine {
namespace {

class SteadyFrameClock final : public FrameClock {
 public:
  double NextFrameDelta() override {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier reading to subtract, so it returns 0.0.
    const double delta = m_started ? std::chrono::duration<double>(now - m_last).count() : 0.0;
    m_started = true;
    m_last = now;
    return delta;
  }

 private:
  bool m_started = false;
  std::chrono::steady_clock::time_point m_last;
};

class SystemWallClock final : public WallClock {
 public:
  double SecondsSinceEpoch() const override {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

// Not owned: an installed clock must stay alive until it is replaced or reset to null.
const WallClock* g_wallClock = nullptr;

}  // namespace

double FixedStepClock::NextFrameDelta() {
  // A negative value means no stall is pending. With a step of 0.02, a stall of 0.5 returns 0.5
  // once, then 0.02 again.
  if (m_stall >= 0.0) {
    const double stall = m_stall;
    m_stall = -1.0;
    return stall;
  }
  return m_step;
}

std::unique_ptr<FrameClock> MakeSteadyFrameClock() {
  return std::make_unique<SteadyFrameClock>();
}

std::unique_ptr<WallClock> MakeSystemWallClock() {
  return std::make_unique<SystemWallClock>();
}

const WallClock& CurrentWallClock() {
  static const SystemWallClock systemClock;
  return g_wallClock ? *g_wallClock : systemClock;
}

void SetWallClock(const WallClock* clock) {
  g_wallClock = clock;
}

}  // namespace engine
