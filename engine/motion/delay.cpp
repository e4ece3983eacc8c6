#include "engine/motion/delay.h"

#include "engine/motion/scheduler.h"
#include "engine/runtime/runtime.h"

namespace engine {

bool DelayHandle::IsPending() const {
  Runtime* runtime = Runtime::TryCurrent();
  return m_id != 0 && runtime && runtime->scheduler().IsPending(*this);
}

void DelayHandle::Cancel() const {
  if (Runtime* runtime = Runtime::TryCurrent()) runtime->scheduler().Cancel(*this);
}

namespace Delay {

DelayHandle After(Ref<Object> owner, double seconds, std::function<void()> action) {
  return Scheduler::Current().Schedule(owner.handle(), detail::WaitKind::GameTime, seconds, nullptr,
                                       std::move(action));
}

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
