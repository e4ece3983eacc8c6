#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/scene_singleton.h"

namespace engine {
class Camera;
class SceneObject;
class ParticleSystem;
}  // namespace engine

// The level camera: it widens its field of view once for screens narrower than the design
// screen, follows its target at the offset the scene was laid out with, and plays the win
// particles while the win screen asks for them. A roadblock hit shakes the view for a moment:
// an offset of where the camera draws from, while its transform keeps following.
class CameraManager : public engine::SceneSingleton<CameraManager> {
 public:
  engine::Ref<engine::SceneObject> FollowTarget;  // none: no offset is measured, no follow
  engine::Ref<engine::ParticleSystem> WinParticle;
  bool follow = true;
  glm::vec2 DesignSize{720.0f, 1280.0f};  // pixels; only the ratio counts
  float ViewSize = 60.0f;                 // the authored vertical field of view, in degrees
  glm::vec3 distance{0.0f};               // camera minus target, measured before the first frame
  engine::Ref<engine::Camera> cam;
  float ShakeSeconds = 0.3f;   // how long a roadblock hit shakes the view
  float ShakeDistance = 1.5f;  // world units the view moves at the start of a shake

  // Where a shake `elapsed` seconds in draws the camera from, across the camera's right and up
  // axes: dying away to zero at `seconds`.
  static glm::vec2 ShakeAt(float elapsed, float seconds, float distance);

  void OnCreated() override;
  void Start() override;
  // After Update, so that it shows the target where this frame's interpolation put it.
  void AfterUpdate() override;
  void OnDestroyed() override;

 private:
  void ResetCameraSize();
  void OnWinEffect(bool active);
  void OnColliderRoadblock();
  void UpdateShake();

  float m_shakeElapsed = -1.0f;  // seconds into the running shake; below 0 when none runs
};
