#include "game/runner/runner_legs.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "game/runner/player_group.h"

void RunnerLegs::Start() {
  if (engine::Transform* parent = transform().parent())
    m_group = parent->object().GetComponent<PlayerGroup>();
}

void RunnerLegs::Update() {
  const PlayerGroup* group = m_group.Get();
  if (!group || !group->IsRunning()) {
    if (m_swing == 0.0f) return;  // already standing: nothing to do until the group runs
    m_phase = 0.0f;
    Pose(0.0f);
    return;
  }
  constexpr float kTurn = glm::two_pi<float>();
  m_phase = std::fmod(m_phase + engine::Time::deltaTime() * StridesPerSecond * kTurn, kTurn);
  Pose(SwingDegrees * std::sin(m_phase));
}

void RunnerLegs::Pose(float degrees) {
  m_swing = degrees;
  const glm::vec3 side(1.0f, 0.0f, 0.0f);
  if (engine::SceneObject* left = LegLeft.Get())
    left->transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), side));
  if (engine::SceneObject* right = LegRight.Get())
    right->transform().SetLocalRotation(glm::angleAxis(glm::radians(-degrees), side));
}
