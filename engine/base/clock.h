#pragma once

#include <memory>

namespace engine {

// The one source of frame time: the frame loop asks it once per frame for the time that
// passed since the previous frame. Nothing else in the engine reads a clock.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since the previous call (the first call returns the first frame's delta).
  virtual double NextFrameDelta() = 0;
};

// The system's steady clock, for the window run.
std::unique_ptr<FrameClock> MakeSteadyFrameClock();

// A fixed step per frame (1/60 s by default), for --frames runs and tests. A test may make
// one frame longer to play a stall.
class FixedStepClock final : public FrameClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : m_step(step) {}
  double NextFrameDelta() override;
  void SetStep(double step) { m_step = step; }
  // The next frame takes `seconds` instead of one step.
  void StallNextFrame(double seconds) { m_stall = seconds; }

 private:
  double m_step;
  double m_stall = -1.0;
};

// Wall-clock timestamps (file names, analytics), injected so that tests can fix them.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since 1970-01-01 UTC.
  virtual double SecondsSinceEpoch() const = 0;
};

std::unique_ptr<WallClock> MakeSystemWallClock();

// The wall clock in use; the system clock unless a test installed another.
const WallClock& CurrentWallClock();
// Installs `clock` (not owned; nullptr restores the system clock).
void SetWallClock(const WallClock* clock);

}  // namespace engine
