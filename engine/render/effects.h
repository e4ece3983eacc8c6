#pragma once

#include "engine/render/particle_simulation.h"
#include "engine/render/trail_history.h"

namespace engine {

class Runtime;

// The particles and trails of a run, advanced in the frame's effects phase whether or not a
// renderer draws them, so that a headless run simulates what a window run shows. A module of
// the Runtime, made when the first particle system or trail is enabled.
class Effects {
 public:
  explicit Effects(Runtime& runtime);
  ~Effects();
  Effects(const Effects&) = delete;
  Effects& operator=(const Effects&) = delete;

  // The current Runtime's effects, made on first use.
  static Effects& Current();

  // Advances every enabled particle system by `deltaTime` and the trails up to `now`.
  void Step(float deltaTime, double now);

  const ParticleSimulation& particles() const { return m_particles; }
  const TrailHistory& trails() const { return m_trails; }

 private:
  Runtime& m_runtime;
  int m_phase = 0;
  ParticleSimulation m_particles;
  TrailHistory m_trails;
};

}  // namespace engine
