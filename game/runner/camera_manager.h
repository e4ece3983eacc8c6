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
// particles while the win screen asks for them.
class CameraManager : public engine::SceneSingleton<CameraManager> {
 public:
  engine::Ref<engine::SceneObject> FollowTarget;  // none: no offset is measured, no follow
  engine::Ref<engine::ParticleSystem> WinParticle;
  bool follow = true;
  glm::vec2 DesignSize{720.0f, 1280.0f};  // pixels; only the ratio counts
  float ViewSize = 60.0f;                 // the authored vertical field of view, in degrees
  glm::vec3 distance{0.0f};               // camera minus target, measured before the first frame
  engine::Ref<engine::Camera> cam;

  void OnCreated() override;
  void Start() override;
  // After Update, so that it shows the target where this frame's interpolation put it.
  void AfterUpdate() override;
  void OnDestroyed() override;

 private:
  void ResetCameraSize();
  void OnWinEffect(bool active);
};
