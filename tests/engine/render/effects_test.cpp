#include "engine/render/effects.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// No renderer joins these runs: the effects still advance, so a headless run simulates what a
// window run would draw.
TEST(Effects, ParticlesAdvanceInAHeadlessFrame) {
  Runtime runtime;
  auto* system = CreateSceneObject("Effect")->AddComponent<ParticleSystem>();
  system->burstCount = 5;
  system->rateOverTime = 60.0f;
  system->startLifetime = 10.0f;
  runtime.Frame();
  const ParticleSimulation& particles = Effects::Current().particles();
  const size_t afterFirstFrame = particles.ParticlesOf(*system).size();
  EXPECT_GE(afterFirstFrame, 5u);
  for (int i = 0; i < 60; ++i) runtime.Frame();
  // One second at 60 a second on top of the burst.
  EXPECT_NEAR(static_cast<double>(particles.ParticlesOf(*system).size()), 65.0, 2.0);
}

TEST(Effects, AMovingTrailLaysPointsInAHeadlessFrame) {
  Runtime runtime;
  SceneObject* object = CreateSceneObject("Trail");
  object->AddComponent<TrailRenderer>()->time = 5.0f;
  for (int i = 0; i < 10; ++i) {
    object->transform().SetPosition({i * 0.5f, 0.0f, 0.0f});
    runtime.Frame();
  }
  const auto& active = Effects::Current().trails().active();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_GE(active[0].points->size(), 9u);
}

}  // namespace
}  // namespace engine
