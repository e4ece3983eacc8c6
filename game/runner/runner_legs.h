#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

class PlayerGroup;

// Swings a runner's legs forward and back while its group runs, and stands them straight when
// the group stops. The legs turn about their own x axis, so their objects pivot at the hips.
class RunnerLegs : public engine::Switchable {
 public:
  engine::Ref<engine::SceneObject> LegLeft;
  engine::Ref<engine::SceneObject> LegRight;
  float SwingDegrees = 30.0f;     // forward and back from standing
  float StridesPerSecond = 2.5f;  // full swings, forward and back again

  void Start() override;
  void Update() override;

  // The left leg's angle now, in degrees forward; the right leg's is its opposite.
  float swing() const { return m_swing; }

 private:
  void Pose(float degrees);

  engine::Ref<PlayerGroup> m_group;  // the group this runner belongs to
  float m_phase = 0.0f;              // radians through the stride
  float m_swing = 0.0f;
};
