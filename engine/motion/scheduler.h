#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/delay.h"
#include "engine/motion/routine.h"
#include "engine/scene/object.h"

namespace engine {

class Runtime;

// Runs delayed actions and resumes waiting routines when they fall due: a module of the
// Runtime, advanced in its routines phase (after Update). Game code reaches it through Delay::
// and StartRoutine / StopRoutine.
class Scheduler {
 public:
  explicit Scheduler(Runtime& runtime);
  // Frees the frames of the routines still waiting.
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The current Runtime's scheduler (made on first use), or nullptr when it has none yet.
  static Scheduler& Current();
  static Scheduler* TryCurrent();

  // `amount` is seconds of game or real time, or a number of frames; unused for a condition.
  DelayHandle Schedule(Handle owner, detail::WaitKind kind, double amount,
                       std::function<bool()> condition, std::function<void()> action);
  bool IsPending(DelayHandle handle) const;
  void Cancel(DelayHandle handle);

  RoutineHandle Start(Handle owner, Routine routine, std::unique_ptr<detail::RoutineBodyBase> body);
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  // A routine's co_await: it resumes when the wait falls due.
  void Suspend(uint32_t slot, detail::WaitKind kind, double amount,
               std::function<bool()> condition);

  // Runs the actions and resumes the routines that are due, in the order they were scheduled.
  void Advance();

  // Routines started and not yet ended (their frames are alive).
  size_t routineCount() const { return m_liveRoutines; }
  // Delayed actions and routine waits not yet run or dropped.
  size_t pendingCount() const;

 private:
  struct Entry {
    uint64_t id = 0;
    Handle owner;
    detail::WaitKind kind = detail::WaitKind::GameTime;
    bool done = false;
    uint32_t routineSlot = 0;
    uint32_t routineSerial = 0;  // 0 for a delayed action
    double due = 0.0;
    std::function<bool()> condition;
    std::function<void()> action;
  };
  struct RoutineSlot {
    uint32_t serial = 0;  // 0 while the slot is free
    Handle owner;
    std::coroutine_handle<> frame;
    std::unique_ptr<detail::RoutineBodyBase> body;
    bool running = false;
    bool stopRequested = false;
  };

  uint64_t Push(Entry entry);
  const Entry* Find(uint64_t id) const;
  bool IsDue(Entry& entry, double gameNow, double realNow, int frame);
  void Resume(uint32_t slot);
  void Release(uint32_t slot);

  // Ids grow along both lists, so a lookup is a binary search. Entries made during Advance
  // wait in m_incoming so that m_entries never moves under a running callback.
  Runtime& m_runtime;
  int m_phase = 0;
  std::vector<Entry> m_entries;
  std::vector<Entry> m_incoming;
  std::vector<RoutineSlot> m_routines;
  std::vector<uint32_t> m_freeRoutines;
  size_t m_liveRoutines = 0;
  bool m_advancing = false;
};

}  // namespace engine
