#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <variant>

#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

// How each kind of tween reads its start value and writes the value of a moment. A kind is a
// track: Begin(target, relative) reads the start, Apply(target, loop, eased) writes the value
// at eased fraction `eased` of incremental loop `loop` (0 unless the loops are incremental).
// A new kind is a track type (usually a LerpTrack with an access) added to TweenTrack.
namespace engine::detail {

// Exact at both ends, so a tween ends on its target value to the last bit.
inline float Lerp(float a, float b, float t) {
  return t >= 1.0f ? b : a + (b - a) * t;
}
inline double Lerp(double a, double b, float t) {
  return t >= 1.0f ? b : a + (b - a) * static_cast<double>(t);
}
template <glm::length_t N>
glm::vec<N, float> Lerp(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
  return t >= 1.0f ? b : a + (b - a) * t;
}

template <class V>
struct ScalarOf {
  using type = float;
};
template <>
struct ScalarOf<double> {
  using type = double;
};

// A Transform property of the target scene object, without a std::function call.
template <class V, V (Transform::*Get)() const, void (Transform::*Set)(const V&)>
struct TransformAccess {
  static Transform& Of(Object& target) { return static_cast<SceneObject&>(target).transform(); }
  V Read(Object& target) const { return (Of(target).*Get)(); }
  void Write(Object& target, const V& value) const { (Of(target).*Set)(value); }
};
using PositionAccess = TransformAccess<glm::vec3, &Transform::position, &Transform::SetPosition>;
using LocalPositionAccess =
    TransformAccess<glm::vec3, &Transform::localPosition, &Transform::SetLocalPosition>;
using LocalScaleAccess =
    TransformAccess<glm::vec3, &Transform::localScale, &Transform::SetLocalScale>;
using RotationAccess = TransformAccess<glm::quat, &Transform::rotation, &Transform::SetRotation>;

// A value behind a getter and a setter of the game's own.
template <class V>
struct FunctionAccess {
  std::function<V()> get;
  std::function<void(V)> set;
  V Read(Object&) const { return get(); }
  void Write(Object&, const V& value) const { set(value); }
};

// Straight from start to end; incremental loop k runs from start + k × (end − start).
template <class V, class Access>
struct LerpTrack {
  Access access;
  V to{};
  V start{};
  V end{};

  void Begin(Object& target, bool relative) {
    start = access.Read(target);
    end = relative ? start + to : to;
  }
  void Apply(Object& target, int64_t loop, float eased) {
    if (loop == 0) {
      access.Write(target, Lerp(start, end, eased));
      return;
    }
    const V shift = (end - start) * static_cast<typename ScalarOf<V>::type>(loop);
    access.Write(target, Lerp(start + shift, end + shift, eased));
  }
};

// q multiplied by itself `power` times, computed from its angle so that long runs stay exact.
glm::quat QuatPow(const glm::quat& q, int64_t power);

// A turn by an Euler offset about the world axes, always relative to the start rotation.
template <class Access>
struct RotateTrack {
  Access access;
  glm::vec3 offset{0.0f};
  RotateMode mode = RotateMode::Shortest;
  glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  int singleAxis = -1;  // the one axis an offset turns about, if it turns about one only

  void Begin(Object& target, bool /*relative*/) {
    start = access.Read(target);
    turn = EulerToQuat(offset);
    const int turning = (offset.x != 0.0f) + (offset.y != 0.0f) + (offset.z != 0.0f);
    singleAxis = turning != 1 ? -1 : offset.x != 0.0f ? 0 : offset.y != 0.0f ? 1 : 2;
  }
  glm::quat FullTurnPart(float eased) const {
    if (singleAxis < 0) return EulerToQuat(offset * eased);
    glm::vec3 axis(0.0f);
    axis[singleAxis] = 1.0f;
    return glm::angleAxis(glm::radians(offset[singleAxis] * eased), axis);
  }
  void Apply(Object& target, int64_t loop, float eased) {
    // The full turn walks the Euler angles; the shortest way walks the arc to the end pose.
    const glm::quat part = mode == RotateMode::FullTurn
                               ? FullTurnPart(eased)
                               : glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), turn, eased);
    const glm::quat base = loop == 0 ? start : QuatPow(turn, loop) * start;
    access.Write(target, glm::normalize(part * base));
  }
};

// The punch's displacement, as a fraction of the punch vector, at fraction t: `vibrato`
// oscillations whose size falls off linearly to 0 at t = 1; the swings back are scaled by
// `elasticity`.
float PunchCurve(float t, int vibrato, float elasticity);

template <class Access>
struct PunchTrack {
  Access access;
  glm::vec3 punch{0.0f};
  int vibrato = 10;
  float elasticity = 1.0f;
  glm::vec3 start{0.0f};

  void Begin(Object& target, bool /*relative*/) { start = access.Read(target); }
  void Apply(Object& target, int64_t /*loop*/, float eased) {
    access.Write(target, start + punch * PunchCurve(eased, vibrato, elasticity));
  }
};

using MoveTrack = LerpTrack<glm::vec3, PositionAccess>;
using LocalMoveTrack = LerpTrack<glm::vec3, LocalPositionAccess>;
using ScaleTrack = LerpTrack<glm::vec3, LocalScaleAccess>;
using TransformRotateTrack = RotateTrack<RotationAccess>;
using FunctionRotateTrack = RotateTrack<FunctionAccess<glm::quat>>;
using PunchScaleTrack = PunchTrack<LocalScaleAccess>;
using FloatTrack = LerpTrack<float, FunctionAccess<float>>;
using DoubleTrack = LerpTrack<double, FunctionAccess<double>>;
using Vec4Track = LerpTrack<glm::vec4, FunctionAccess<glm::vec4>>;

// Every kind the service knows; std::monostate marks a free slot.
using TweenTrack =
    std::variant<std::monostate, MoveTrack, LocalMoveTrack, ScaleTrack, TransformRotateTrack,
                 FunctionRotateTrack, PunchScaleTrack, FloatTrack, DoubleTrack, Vec4Track>;

}  // namespace engine::detail
