#include "game/runner/camera_manager.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"

namespace {

class CameraManagerTest : public ::testing::Test {
 protected:
  // The runtime member is constructed before this body runs, so gravity is set with the runtime
  // already in place.
  CameraManagerTest() { engine::Physics::SetGravity(glm::vec3(0.0f)); }

  // A camera authored with a 60° view at `position`, managed; it starts on the next frame.
  CameraManager* MakeCamera(glm::vec3 position, engine::SceneObject* target) {
    engine::SceneObject* object = engine::CreateSceneObject("Camera");
    object->transform().SetPosition(position);
    object->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    auto* manager = object->AddComponent<CameraManager>();
    manager->FollowTarget = target;
    return manager;
  }

  // The group stand-in: an interpolated body running forward at 100 units per second.
  engine::SceneObject* MakeRunningTarget() {
    engine::SceneObject* target = engine::CreateSceneObject("Group");
    target->transform().SetPosition({3.0f, 0.0f, 10.0f});
    auto* body = target->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetInterpolate(true);
    body->SetVelocity({0.0f, 0.0f, 100.0f});
    return target;
  }

  engine::Runtime runtime;
};

TEST_F(CameraManagerTest, OnlyScreensNarrowerThanTheDesignWidenTheView) {
  struct Case {
    glm::ivec2 screen;
    float fieldOfView;
  };
  const Case cases[] = {
      {{720, 1280}, 60.0f},
      {{1080, 1920}, 60.0f},
      {{1920, 1080}, 60.0f},
      {{1080, 2400}, 75.0f},
      // 60 × (720 / 1280) / (1080 / 2340)
      {{1080, 2340}, 73.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.screen));
    engine::Application::SetScreenSize(c.screen);
    CameraManager* manager = MakeCamera({0.0f, 70.0f, -95.0f}, nullptr);
    runtime.Frame();
    EXPECT_EQ(manager->ViewSize, 60.0f);
    EXPECT_NEAR(manager->cam->fieldOfView, c.fieldOfView, 1e-3f);
    // The fit is made once: a later change of screen leaves the view as it is.
    engine::Application::SetScreenSize({100, 1000});
    runtime.Frame();
    EXPECT_NEAR(manager->cam->fieldOfView, c.fieldOfView, 1e-3f);
    engine::Destroy(&manager->object());
    runtime.Frame();
  }
}

TEST_F(CameraManagerTest, TheCameraKeepsItsOffsetToTheShownPoseOfItsTargetEveryFrame) {
  engine::SceneObject* target = MakeRunningTarget();
  CameraManager* manager = MakeCamera({3.0f, 70.0f, -85.0f}, target);
  const glm::quat rotation = manager->transform().rotation();
  float lastZ = target->transform().position().z;
  for (int frame = 0; frame < 20; ++frame) {
    runtime.Frame();
    SCOPED_TRACE(frame);
    EXPECT_EQ(manager->distance, glm::vec3(0.0f, 70.0f, -95.0f));
    const glm::vec3 shown = target->transform().position();
    const glm::vec3 offset = manager->transform().position() - shown;
    EXPECT_NEAR(offset.y, 70.0f, 1e-3f);
    EXPECT_NEAR(offset.z, -95.0f, 1e-3f);
    // Frames without a physics step still move the shown pose, and the camera with it.
    if (frame > 2) {
      EXPECT_GT(shown.z, lastZ);
    }
    lastZ = shown.z;
  }
  EXPECT_EQ(manager->transform().rotation(), rotation);
}

TEST_F(CameraManagerTest, WithFollowOffOrNoTargetTheCameraStaysPut) {
  engine::SceneObject* target = MakeRunningTarget();
  CameraManager* still = MakeCamera({0.0f, 70.0f, -90.0f}, target);
  still->follow = false;
  CameraManager* lone = MakeCamera({5.0f, 50.0f, -50.0f}, nullptr);
  for (int frame = 0; frame < 10; ++frame) runtime.Frame();
  EXPECT_EQ(still->distance, glm::vec3(-3.0f, 70.0f, -100.0f));
  EXPECT_EQ(still->transform().position(), glm::vec3(0.0f, 70.0f, -90.0f));
  EXPECT_EQ(lone->distance, glm::vec3(0.0f));
  EXPECT_EQ(lone->transform().position(), glm::vec3(5.0f, 50.0f, -50.0f));
}

TEST_F(CameraManagerTest, TheWinSignalPlaysAndStopsTheWinParticlesUntilTheCameraGoes) {
  CameraManager* manager = MakeCamera({0.0f, 70.0f, -95.0f}, nullptr);
  engine::SceneObject* effect = engine::CreateSceneObject("WinParticle", &manager->transform());
  auto* particles = effect->AddComponent<engine::ParticleSystem>();
  particles->playWhenEnabled = false;
  particles->Stop();
  manager->WinParticle = particles;
  runtime.Frame();
  auto& signal = Core::SignalBus::GetSignal<ActiveWinEffectSignal>();
  EXPECT_FALSE(particles->isPlaying());
  const uint32_t played = particles->playCount();
  signal.emit(true);
  EXPECT_TRUE(particles->isPlaying());
  signal.emit(true);
  EXPECT_EQ(particles->playCount(), played + 2);
  signal.emit(false);
  EXPECT_FALSE(particles->isPlaying());

  // A camera without particles ignores the signal; a destroyed one has left it.
  engine::Destroy(&manager->object());
  runtime.Frame();
  CameraManager* bare = MakeCamera({0.0f, 70.0f, -95.0f}, nullptr);
  runtime.Frame();
  EXPECT_EQ(CameraManager::Instance(), bare);
  signal.emit(true);
  EXPECT_FALSE(bare->WinParticle);
}

}  // namespace
