#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.h"

namespace engine {

class Scheduler;

// A routine: a C++20 coroutine run on an owner object by StartRoutine. Its body may
// co_await WaitSeconds, WaitRealSeconds, NextFrame and WaitUntil; it ends with its
// owner (destroyed, never resumed again).
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }

    Scheduler* scheduler = nullptr;  // set by StartRoutine
    uint32_t slot = 0;
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_frame) m_frame.destroy();
      m_frame = std::exchange(other.m_frame, {});
    }
    return *this;
  }
  // A routine never started frees its frame here.
  ~Routine() {
    if (m_frame) m_frame.destroy();
  }

  // Hands the coroutine frame over to the scheduler.
  Frame Release() { return std::exchange(m_frame, {}); }

 private:
  explicit Routine(Frame frame) : m_frame(frame) {}
  Frame m_frame;
};

// Names a started routine; safe to keep after the routine ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True until the routine returns, is stopped or loses its owner.
  bool IsRunning() const;
  // False for a handle that never named a routine.
  explicit operator bool() const { return m_serial != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class Scheduler;
  RoutineHandle(uint32_t slot, uint32_t serial) : m_slot(slot), m_serial(serial) {}
  uint32_t m_slot = 0;
  uint32_t m_serial = 0;
};

namespace detail {
enum class WaitKind : uint8_t { GameTime, RealTime, Frames, Condition };

void SuspendRoutine(Routine::Frame frame, WaitKind kind, double amount,
                    std::function<bool()> condition);

struct RoutineBodyBase {
  virtual ~RoutineBodyBase() = default;
};
template <class Body>
struct RoutineBody final : RoutineBodyBase {
  explicit RoutineBody(Body b) : body(std::move(b)) {}
  Body body;
};

RoutineHandle StartRoutineKeeping(Ref<Object> owner, Routine routine,
                                  std::unique_ptr<RoutineBodyBase> body);

// The await_suspend calls stay out of line: clang 14 crashes splitting a coroutine that
// suspends in two branches when they are inlined.
template <WaitKind Kind>
struct TimedWait {
  double amount;
  bool await_ready() const noexcept { return false; }
  [[gnu::noinline]] void await_suspend(Routine::Frame frame) const {
    SuspendRoutine(frame, Kind, amount, nullptr);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once `seconds` of game time have passed since the co_await; never while the time
// scale is 0.
inline detail::TimedWait<detail::WaitKind::GameTime> WaitSeconds(double seconds) {
  return {seconds};
}
// Resumes once `seconds` of real time have passed since the co_await, whatever the time scale.
inline detail::TimedWait<detail::WaitKind::RealTime> WaitRealSeconds(double seconds) {
  return {seconds};
}
// Resumes in the next frame.
inline detail::TimedWait<detail::WaitKind::Frames> NextFrame() {
  return {1.0};
}

// Resumes in the first frame in which `condition` holds (tested once per frame).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : m_condition(std::move(condition)) {}
  bool await_ready() const noexcept { return false; }
  [[gnu::noinline]] void await_suspend(Routine::Frame frame) {
    detail::SuspendRoutine(frame, detail::WaitKind::Condition, 0.0, std::move(m_condition));
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> m_condition;
};

// Runs `routine` on `owner`: its first part runs now, up to its first co_await; the waits
// resume in the frame's routines phase, after Update. A routine whose owner is already gone does
// not run.
RoutineHandle StartRoutine(Ref<Object> owner, Routine routine);

// Runs a callable that returns a Routine (a coroutine lambda, say), keeping the callable and so
// its captures alive for as long as the routine runs.
template <class Body>
requires std::is_invocable_r_v<Routine, Body&> RoutineHandle StartRoutine(Ref<Object> owner,
                                                                          Body&& body) {
  auto kept = std::make_unique<detail::RoutineBody<std::decay_t<Body>>>(std::forward<Body>(body));
  Routine routine = kept->body();
  return detail::StartRoutineKeeping(owner, std::move(routine), std::move(kept));
}

// Ends the routine without resuming it again; a routine may stop itself (it then runs on to its
// next co_await and ends there). Does nothing for an ended routine.
void StopRoutine(RoutineHandle handle);

}  // namespace engine
