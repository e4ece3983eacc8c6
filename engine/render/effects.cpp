/*
 * Registers a step with the Runtime's effects phase for as long as the object lives; the
 * destructor must remove it because the callback captures `this`.
 */
#include "engine/render/effects.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace engine {

Effects::Effects(Runtime& runtime)
    : m_runtime(runtime), m_phase(runtime.AddToPhase(Runtime::Phase::Effects, [this] {
        Step(Time::deltaTime(), Time::time());
      })) {}

Effects::~Effects() {
  m_runtime.RemoveFromPhase(m_phase);
}

Effects& Effects::Current() {
  return Runtime::Current().Module<Effects>();
}

void Effects::Step(float deltaTime, double now) {
  m_particles.Step(deltaTime);
  m_trails.Step(now);
}

}  // namespace engine
