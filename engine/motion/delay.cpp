/*
 * Thin front for the scheduler: each kind of delay becomes one Schedule call with its own wait
 * kind, amount and optional condition. Creating a delay needs a current scheduler, while querying
 * or cancelling a handle also works without one.
 */
#include "engine/motion/delay.h"

#include "engine/motion/scheduler.h"

namespace engine {

// False for a default-made handle, whose id is 0, and when there is no scheduler.
bool DelayHandle::IsPending() const {
  Scheduler* scheduler = Scheduler::TryCurrent();
  return m_id != 0 && scheduler && scheduler->IsPending(*this);
}

void DelayHandle::Cancel() const {
  if (Scheduler* scheduler = Scheduler::TryCurrent()) scheduler->Cancel(*this);
}

namespace Delay {

DelayHandle After(Ref<Object> owner, double seconds, std::function<void()> action) {
  return Scheduler::Current().Schedule(owner.handle(), detail::WaitKind::GameTime, seconds, nullptr,
                                       std::move(action));
}

// The frame count travels in the same double amount that After uses for seconds.
DelayHandle AfterFrames(Ref<Object> owner, int frames, std::function<void()> action) {
  return Scheduler::Current().Schedule(owner.handle(), detail::WaitKind::Frames, frames, nullptr,
                                       std::move(action));
}

DelayHandle When(Ref<Object> owner, std::function<bool()> condition, std::function<void()> action) {
  return Scheduler::Current().Schedule(owner.handle(), detail::WaitKind::Condition, 0.0,
                                       std::move(condition), std::move(action));
}

}  // namespace Delay

}  // namespace engine
