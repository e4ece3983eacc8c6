#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/base/color.h"

namespace engine {

class ParticleSystem;

struct Particle {
  glm::vec3 position{0.0f};  // in the system's local space
  glm::vec3 velocity{0.0f};  // local units per second
  float age = 0.0f;          // seconds
  float lifetime = 1.0f;
  float size = 1.0f;
};

// The colour of a particle of `system` at its age: startColor blending into endColor.
Color ParticleColor(const ParticleSystem& system, const Particle& particle);

// Runs every enabled ParticleSystem. A play starts a cycle of `duration`
// seconds with a burst of `burstCount`, then emits `rateOverTime` a second while the system
// plays; a looping system bursts again at each new cycle, a one-shot one stops emitting at the
// cycle's end. Particles move under gravity × gravityModifier and die at their lifetime; a
// stopped system keeps its particles until they die, a disabled one loses them. Particles live
// in their system's local space, so an effect moves with its object.
class ParticleSimulation {
 public:
  ParticleSimulation();
  ~ParticleSimulation();
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;

  // Advances by `deltaTime` seconds of game time.
  void Step(float deltaTime);

  // The particles of an enabled system (empty for one it has not seen).
  const std::vector<Particle>& ParticlesOf(const ParticleSystem& system) const;
  int particleCount() const;

 private:
  struct State;
  std::vector<std::unique_ptr<State>> m_states;
};

}  // namespace engine
