#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/motion/ease.h"
#include "engine/scene/ref.h"

namespace engine {

class Transform;

enum class LoopType : uint8_t {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop runs back to the start value
  Incremental,  // every loop starts where the last one ended
};

enum class RotateMode : uint8_t {
  Shortest,  // the shortest way to the end pose: a 360° offset does not move at all
  FullTurn,  // through every degree of the offset: a 360° offset turns once around
};

// Names a tween of the current Runtime's tween service. Every call stays safe after the tween
// ended: the setters do nothing and IsActive is false. Set a tween up right after making it;
// SetDelay and SetRelative have no effect once its delay is over.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle SetEase(Ease ease) const;
  // Seconds before the tween starts; the start value is read when they are over.
  TweenHandle SetDelay(float seconds) const;
  // `loops` < 0 repeats endlessly; 0 and 1 both play once.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The target becomes an offset from the start value.
  TweenHandle SetRelative(bool relative = true) const;
  // Advance by unscaled time (frame deltas without the time scale), as UI does.
  TweenHandle SetUnscaled(bool unscaled = true) const;
  // Called when the delay is over, after the start value was read.
  TweenHandle OnStart(std::function<void()> callback) const;
  // Called once the last loop ended, with the end value set.
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Stops the tween where it stands without calling OnComplete. With `complete` it jumps to
  // the end (of the current loop, if endless) and calls OnComplete.
  void Kill(bool complete = false) const;
  // Not yet completed, killed or ended with its target.
  bool IsActive() const;

  // False for a handle that never named a tween.
  explicit operator bool() const { return m_serial != 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenService;
  TweenHandle(uint32_t slot, uint32_t serial) : m_slot(slot), m_serial(serial) {}
  uint32_t m_slot = 0;
  uint32_t m_serial = 0;
};

// Tweens animate a value from where it stands when the tween starts to a target over a
// duration in seconds of game time, with the default ease OutQuad. They advance in the frame's
// tweens phase (after the delayed actions) and end silently (no callbacks) when their target is
// destroyed: the scene object for transform tweens, the owner for the getter and setter ones.
namespace Tweens {

// World position.
TweenHandle Move(Transform& target, glm::vec3 to, float duration);
TweenHandle LocalMove(Transform& target, glm::vec3 to, float duration);
// Local scale.
TweenHandle Scale(Transform& target, glm::vec3 to, float duration);
// Turns the world rotation by Euler degrees about the world axes (z, then x, then y).
TweenHandle Rotate(Transform& target, glm::vec3 eulerOffset, float duration,
                   RotateMode mode = RotateMode::Shortest);
// The same turn applied through a rotation getter and setter (a rigid body's, say).
TweenHandle Rotate(Ref<Object> owner, std::function<glm::quat()> getter,
                   std::function<void(glm::quat)> setter, glm::vec3 eulerOffset, float duration,
                   RotateMode mode = RotateMode::Shortest);
// Swings the local scale towards start + punch and back, `vibrato` times, each swing back
// past the start reaching `elasticity` (0..1) of the swing out, dying away to the start scale.
TweenHandle PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
// Any value through a getter (read when the tween starts) and a setter (called every frame).
TweenHandle To(Ref<Object> owner, std::function<float()> getter, std::function<void(float)> setter,
               float to, float duration);
TweenHandle To(Ref<Object> owner, std::function<double()> getter,
               std::function<void(double)> setter, double to, float duration);
// Four channels at once (a colour, as the render and UI colour tweens use it).
TweenHandle To(Ref<Object> owner, std::function<glm::vec4()> getter,
               std::function<void(glm::vec4)> setter, glm::vec4 to, float duration);

// Kills every tween of `target` without completing it; returns how many there were.
int KillTweensOf(const Object& target);
int KillTweensOf(const Transform& target);

}  // namespace Tweens

}  // namespace engine
