#include "engine/motion/tween.h"

#include <algorithm>
#include <cassert>

#include "engine/motion/tween_service.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Null for a stale, killed or empty handle, and also when there is no service, since TryCurrent
// does not make one.
detail::TweenSlot* Active(TweenHandle handle) {
  TweenService* tweens = TweenService::TryCurrent();
  return tweens ? tweens->Find(handle) : nullptr;
}

Handle TargetOf(Transform& transform) {
  return transform.object().handle();
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (detail::TweenSlot* slot = Active(*this)) slot->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (detail::TweenSlot* slot = Active(*this); slot && !slot->started) {
    // The delay counts from the tween's creation, not from this call.
    slot->delay = std::max(0.0f, seconds);
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (detail::TweenSlot* slot = Active(*this)) {
    // Stored as given, since Locate and LastLoop treat 0 as 1 and a negative count as endless.
    slot->loops = loops;
    slot->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (detail::TweenSlot* slot = Active(*this); slot && !slot->started) slot->relative = relative;
  return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
  // Both clocks were read at creation, so a switch in mid-run moves the tween to the time elapsed
  // on the other clock.
  if (detail::TweenSlot* slot = Active(*this)) slot->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
  // The service takes this callback out only as the tween starts, so one set later is not called.
  if (detail::TweenSlot* slot = Active(*this)) slot->onStart = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (detail::TweenSlot* slot = Active(*this)) slot->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenService* tweens = TweenService::TryCurrent()) tweens->Kill(*this, complete);
}

bool TweenHandle::IsActive() const {
  const detail::TweenSlot* slot = Active(*this);
  // A slot outlives its destroyed target until the next step releases it, hence the second check.
  return slot && detail::Resolve(slot->target);
}

namespace Tweens {

TweenHandle Move(Transform& target, glm::vec3 to, float duration) {
  return TweenService::Current().Create(TargetOf(target), detail::MoveTrack{{}, to}, duration);
}

TweenHandle LocalMove(Transform& target, glm::vec3 to, float duration) {
  return TweenService::Current().Create(TargetOf(target), detail::LocalMoveTrack{{}, to}, duration);
}

TweenHandle Scale(Transform& target, glm::vec3 to, float duration) {
  return TweenService::Current().Create(TargetOf(target), detail::ScaleTrack{{}, to}, duration);
}

TweenHandle Rotate(Transform& target, glm::vec3 eulerOffset, float duration, RotateMode mode) {
  return TweenService::Current().Create(
      TargetOf(target), detail::TransformRotateTrack{{}, eulerOffset, mode}, duration);
}

// The owner only decides how long the tween lives; the value itself is reached through the two
// functions, so whatever they capture must last as long as the owner.
TweenHandle Rotate(Ref<Object> owner, std::function<glm::quat()> getter,
                   std::function<void(glm::quat)> setter, glm::vec3 eulerOffset, float duration,
                   RotateMode mode) {
  assert(getter && setter && "Tweens::Rotate needs both a getter and a setter");
  return TweenService::Current().Create(
      owner.handle(),
      detail::FunctionRotateTrack{{std::move(getter), std::move(setter)}, eulerOffset, mode},
      duration);
}

TweenHandle PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato,
                       float elasticity) {
  // Out-of-range input is clamped: a vibrato of 0 becomes 1, an elasticity of 1.5 becomes 1.
  return TweenService::Current().Create(
      TargetOf(target),
      detail::PunchScaleTrack{{}, punch, std::max(1, vibrato), std::clamp(elasticity, 0.0f, 1.0f)},
      duration);
}

// With a duration of 0 or less, the setter gets the end value on the first step after the delay.
TweenHandle To(Ref<Object> owner, std::function<float()> getter, std::function<void(float)> setter,
               float to, float duration) {
  assert(getter && setter && "Tweens::To needs both a getter and a setter");
  return TweenService::Current().Create(
      owner.handle(), detail::FloatTrack{{std::move(getter), std::move(setter)}, to}, duration);
}

TweenHandle To(Ref<Object> owner, std::function<double()> getter,
               std::function<void(double)> setter, double to, float duration) {
  assert(getter && setter && "Tweens::To needs both a getter and a setter");
  return TweenService::Current().Create(
      owner.handle(), detail::DoubleTrack{{std::move(getter), std::move(setter)}, to}, duration);
}

TweenHandle To(Ref<Object> owner, std::function<glm::vec4()> getter,
               std::function<void(glm::vec4)> setter, glm::vec4 to, float duration) {
  assert(getter && setter && "Tweens::To needs both a getter and a setter");
  return TweenService::Current().Create(
      owner.handle(), detail::Vec4Track{{std::move(getter), std::move(setter)}, to}, duration);
}

// Compares owners by handle, so a tween made with another owner runs on even if its setter writes
// to this object.
int KillTweensOf(const Object& target) {
  TweenService* tweens = TweenService::TryCurrent();
  return tweens ? tweens->KillTweensOf(target.handle()) : 0;
}

int KillTweensOf(const Transform& target) {
  return KillTweensOf(target.object());
}

}  // namespace Tweens

}  // namespace engine
