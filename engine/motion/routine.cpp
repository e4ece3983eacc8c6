/*
 * Connects coroutines to the scheduler: starting hands over the frame, and every wait reports back
 * through the promise, which names the scheduler and the routine's slot.
 */
#include "engine/motion/routine.h"

#include <cassert>

#include "engine/motion/scheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  Scheduler* scheduler = Scheduler::TryCurrent();
  return scheduler && scheduler->IsRunning(*this);
}

RoutineHandle StartRoutine(Ref<Object> owner, Routine routine) {
  return Scheduler::Current().Start(owner.handle(), std::move(routine), nullptr);
}

void StopRoutine(RoutineHandle handle) {
  if (Scheduler* scheduler = Scheduler::TryCurrent()) scheduler->Stop(handle);
}

namespace detail {

// A coroutine lambda reads its captures from the lambda object, not from its frame, so `body` must
// live as long as the routine.
RoutineHandle StartRoutineKeeping(Ref<Object> owner, Routine routine,
                                  std::unique_ptr<RoutineBodyBase> body) {
  return Scheduler::Current().Start(owner.handle(), std::move(routine), std::move(body));
}

void SuspendRoutine(Routine::Frame frame, WaitKind kind, double amount,
                    std::function<bool()> condition) {
  Routine::promise_type& promise = frame.promise();
  // The scheduler pointer is null until the routine is started.
  assert(promise.scheduler && "co_await a wait only inside a routine run by StartRoutine");
  promise.scheduler->Suspend(promise.slot, kind, amount, std::move(condition));
}

}  // namespace detail

}  // namespace engine
