#include "engine/render/particle_simulation.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

ParticleSystem* MakeSystem() {
  auto* system = CreateSceneObject("Effect")->AddComponent<ParticleSystem>();
  system->rateOverTime = 0.0f;
  system->burstCount = 0;
  system->startLifetime = 1.0f;
  system->startSpeed = 0.0f;
  return system;
}

// Steps `seconds` in steps of 0.01.
void StepFor(ParticleSimulation& simulation, float seconds) {
  // Adding a half rounds the count, so a product that falls just under a whole number does not
  // lose a step.
  for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) simulation.Step(0.01f);
}

TEST(ParticleSimulation, APlayBurstsAndTheRateEmitsPerSecond) {
  Runtime runtime;
  ParticleSystem* system = MakeSystem();  // plays when enabled
  system->burstCount = 30;
  system->rateOverTime = 50.0f;
  system->startLifetime = 10.0f;
  ParticleSimulation simulation;
  simulation.Step(0.0f);
  EXPECT_EQ(simulation.ParticlesOf(*system).size(), 30u);
  StepFor(simulation, 1.0f);
  EXPECT_NEAR(static_cast<int>(simulation.ParticlesOf(*system).size()), 80, 1);
}

TEST(ParticleSimulation, ParticlesDieAtTheirLifetimeAndAStoppedSystemEmitsNoMore) {
  Runtime runtime;
  ParticleSystem* system = MakeSystem();
  system->rateOverTime = 100.0f;
  system->startLifetime = 0.5f;
  ParticleSimulation simulation;
  StepFor(simulation, 2.0f);
  // Half a second's worth alive at a time.
  EXPECT_NEAR(static_cast<int>(simulation.ParticlesOf(*system).size()), 50, 2);
  system->Stop();
  StepFor(simulation, 0.25f);
  // A quarter second after the stop, the older half of the 50 has passed its lifetime of 0.5 and
  // nothing has replaced it.
  EXPECT_NEAR(static_cast<int>(simulation.ParticlesOf(*system).size()), 25, 2);
  // This brings the time since the stop to 0.55, past the lifetime of the last particle emitted.
  StepFor(simulation, 0.3f);
  EXPECT_TRUE(simulation.ParticlesOf(*system).empty());
}

TEST(ParticleSimulation, ALoopingSystemBurstsEveryCycleAndAOneShotOnlyOnce) {
  Runtime runtime;
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping);
    ParticleSystem* system = MakeSystem();
    system->looping = looping;
    system->duration = 1.0f;
    system->burstCount = 10;
    system->startLifetime = 100.0f;
    system->Play();
    ParticleSimulation simulation;
    StepFor(simulation, 3.5f);
    // In 3.5 seconds a cycle of 1 second starts at 0, 1, 2 and 3, giving 4 * 10 particles. The
    // lifetime of 100 keeps them all countable.
    EXPECT_EQ(simulation.ParticlesOf(*system).size(), looping ? 40u : 10u);
    // A new play starts a new cycle with its burst.
    system->Play();
    simulation.Step(0.01f);
    EXPECT_EQ(simulation.ParticlesOf(*system).size(), looping ? 50u : 20u);
  }
}

TEST(ParticleSimulation, TheCapHoldsAndADisabledSystemLosesItsParticles) {
  Runtime runtime;
  ParticleSystem* system = MakeSystem();
  system->maxParticles = 25;
  system->burstCount = 100;
  system->startLifetime = 10.0f;
  system->Play();
  ParticleSimulation simulation;
  simulation.Step(0.01f);
  EXPECT_EQ(simulation.ParticlesOf(*system).size(), 25u);
  system->SetEnabled(false);
  // The step taken while the system is disabled is the one that drops its particles.
  simulation.Step(0.01f);
  system->SetEnabled(true);  // plays again on enabling: a fresh burst, nothing kept
  simulation.Step(0.01f);
  EXPECT_EQ(simulation.ParticlesOf(*system).size(), 25u);
  EXPECT_EQ(simulation.particleCount(), 25);
}

TEST(ParticleSimulation, ColourBlendsOverLifeAndGravityPulls) {
  Runtime runtime;
  ParticleSystem* system = MakeSystem();
  system->burstCount = 1;
  system->startLifetime = 2.0f;
  system->startColor = {1, 0, 0, 1};
  system->endColor = {0, 0, 1, 0};
  system->gravityModifier = 1.0f;
  system->shape = ParticleShape::Box;
  // A box of no size puts the particle at the object's origin, so its height later is the fall
  // alone.
  system->shapeRadius = 0.0f;
  system->Play();
  ParticleSimulation simulation;
  // The particle is born at time 0, so the second that follows is exactly half of its life and
  // each colour channel is halfway.
  simulation.Step(0.0f);
  StepFor(simulation, 1.0f);
  ASSERT_EQ(simulation.ParticlesOf(*system).size(), 1u);
  const Particle& p = simulation.ParticlesOf(*system)[0];
  const Color c = ParticleColor(*system, p);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.5f, 0.01f);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
  // The tolerance is wider here because positions are summed in steps: at 0.01 a step the fall may
  // differ from 4.905 by about 0.05.
  EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.1f);
}

TEST(ParticleSimulation, ConesLeanNoFurtherThanTheirAngle) {
  Runtime runtime;
  ParticleSystem* system = MakeSystem();
  system->shape = ParticleShape::Cone;
  system->shapeAngle = 25.0f;
  system->shapeRadius = 1.0f;
  system->startSpeed = 3.0f;
  system->burstCount = 500;
  system->Play();
  ParticleSimulation simulation;
  // With no time passing, the particles are still where they were born, on the cone's base of
  // radius 1.
  simulation.Step(0.0f);
  for (const Particle& p : simulation.ParticlesOf(*system)) {
    EXPECT_LE(glm::length(glm::vec2(p.position)), 1.0f + 1e-4f);
    EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-3f);
    // The cone opens along +z, so the cosine of the lean is the z part of the velocity divided by
    // the speed of 3.
    const float lean = glm::degrees(std::acos(p.velocity.z / 3.0f));
    EXPECT_LE(lean, 25.0f + 1e-2f);
  }
}

}  // namespace
}  // namespace engine
