#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/ref.h"

namespace engine {

// Names a delayed action; safe to keep after the action ran or was dropped.
class DelayHandle {
 public:
  DelayHandle() = default;
  // The action has neither run nor been cancelled, and its owner still exists.
  bool IsPending() const;
  // The action will not run. Does nothing once it ran.
  void Cancel() const;
  explicit operator bool() const { return m_id != 0; }

 private:
  friend class Scheduler;
  explicit DelayHandle(uint64_t id) : m_id(id) {}
  uint64_t m_id = 0;
};

// Delayed actions run in the frame's routines phase (after Update, before the tweens), and are
// dropped silently when their owner (a scene object or a component) is destroyed first.
// An action scheduled while the actions of a frame run is looked at from the next frame on.
namespace Delay {

// Runs `action` in the first frame in which `seconds` of game time have passed.
DelayHandle After(Ref<Object> owner, double seconds, std::function<void()> action);
// Runs `action` `frames` frames from now: 1 means in the next frame.
DelayHandle AfterFrames(Ref<Object> owner, int frames, std::function<void()> action);
// Tests `condition` once per frame and runs `action` in the first frame in which it holds.
DelayHandle When(Ref<Object> owner, std::function<bool()> condition, std::function<void()> action);

}  // namespace Delay

}  // namespace engine
