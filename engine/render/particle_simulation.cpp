#include "engine/render/particle_simulation.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <random>

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
// No effect may hold more, whatever it asks for.
constexpr int kParticleLimit = 100'000;

}  // namespace

struct ParticleSimulation::State {
  Handle system;
  std::vector<Particle> particles;
  std::mt19937 random{0x5eed};
  uint32_t playCount = 0;
  float cycleTime = 0.0f;
  float emitDebt = 0.0f;  // particles owed by the rate, below one
  bool cycleOver = false;
  bool seen = false;

  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  }

  // Draws points in the cube around the sphere until one falls inside, which spreads them evenly
  // through the volume. (0.9, 0.9, 0) has a squared length of 1.62 and is drawn again.
  glm::vec3 InsideUnitSphere() {
    for (;;) {
      const glm::vec3 p{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
      if (glm::dot(p, p) <= 1.0f) return p;
    }
  }

  void Emit(const ParticleSystem& s, int count) {
    const int limit = std::clamp(s.maxParticles, 0, kParticleLimit);
    // With 995 particles alive and a maximum of 1000, a request for 10 emits 5 and the rest are
    // forgotten. The count turns negative when the maximum was lowered below the number alive, and
    // then the loop does not run.
    count = std::min(count, limit - static_cast<int>(particles.size()));
    for (int i = 0; i < count; ++i) {
      Particle p;
      glm::vec3 direction{0, 0, 1};
      switch (s.shape) {
        case ParticleShape::Sphere: {
          const glm::vec3 inside = InsideUnitSphere();
          p.position = inside * s.shapeRadius;
          // A point almost at the centre has no usable direction to normalise, so it goes along z.
          direction = glm::length(inside) > 1e-4f ? glm::normalize(inside) : glm::vec3(0, 0, 1);
          break;
        }
        case ParticleShape::Cone: {
          // From a disc across the local z axis, leaning out by up to the cone's angle.
          const float a = Uniform(0.0f, glm::two_pi<float>());
          // The square root keeps the disc evenly filled: a draw of 0.25 lands at half the radius,
          // which encloses a quarter of the area.
          const float r = std::sqrt(Uniform(0.0f, 1.0f));
          const glm::vec2 onDisc{std::cos(a) * r, std::sin(a) * r};
          p.position = glm::vec3(onDisc * s.shapeRadius, 0.0f);
          // The tangent grows without bound towards 90 degrees, hence the clamp. At 25 degrees a
          // particle from the rim leans 25, one from half the radius about 13, and one from the
          // centre goes straight.
          const float lean = std::tan(glm::radians(std::clamp(s.shapeAngle, 0.0f, 89.0f)));
          direction = glm::normalize(glm::vec3(onDisc * lean, 1.0f));
          break;
        }
        case ParticleShape::Box:
          p.position = glm::vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)) * s.shapeRadius;
          break;
      }
      p.velocity = direction * s.startSpeed;
      // Above zero, because ParticleColor divides by it.
      p.lifetime = std::max(s.startLifetime, 1e-3f);
      p.size = s.startSize;
      particles.push_back(p);
    }
  }

  void Step(const ParticleSystem& s, float dt) {
    // Several plays between two steps give a single burst. Particles of the earlier play stay
    // alive.
    if (s.isPlaying() && s.playCount() != playCount) {
      playCount = s.playCount();
      cycleTime = 0.0f;
      emitDebt = 0.0f;
      cycleOver = false;
      Emit(s, s.burstCount);
    }
    const glm::vec3 gravity = kGravity * s.gravityModifier;
    for (Particle& p : particles) {
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
      p.age += dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!s.isPlaying() || cycleOver) return;
    const float duration = std::max(s.duration, 1e-3f);
    cycleTime += dt;
    // At 10 a second and steps of 0.016 s the debt grows by 0.16; the seventh step reaches 1.12,
    // emits one particle and carries 0.12 over.
    emitDebt += std::max(s.rateOverTime, 0.0f) * dt;
    const int owed = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(owed);
    Emit(s, owed);
    // A long step may cross several cycles: 2.5 s over a duration of 1 s bursts twice and leaves
    // 0.5 s. The floor on the duration lets the loop end.
    while (cycleTime >= duration && !cycleOver) {
      if (s.looping) {
        cycleTime -= duration;
        Emit(s, s.burstCount);
      } else {
        cycleOver = true;
      }
    }
  }
};

Color ParticleColor(const ParticleSystem& system, const Particle& particle) {
  return Lerp(system.startColor, system.endColor, particle.age / particle.lifetime);
}

// Defined here, where State is complete, as destroying the unique_ptrs requires.
ParticleSimulation::ParticleSimulation() = default;
ParticleSimulation::~ParticleSimulation() = default;

void ParticleSimulation::Step(float deltaTime) {
  for (auto& state : m_states) state->seen = false;
  for (ParticleSystem* system : ParticleSystem::enabledSystems()) {
    const Handle handle = system->handle();
    auto it = std::find_if(m_states.begin(), m_states.end(),
                           [&](const auto& state) { return state->system == handle; });
    if (it == m_states.end()) {
      m_states.push_back(std::make_unique<State>());
      m_states.back()->system = handle;
      // Seeded from the handle, so that systems with equal settings draw different sequences and
      // the same handle repeats its own.
      m_states.back()->random.seed(handle.index * 2654435761u + handle.generation);
      it = m_states.end() - 1;
    }
    (*it)->seen = true;
    (*it)->Step(*system, std::max(deltaTime, 0.0f));
  }
  std::erase_if(m_states, [](const auto& state) { return !state->seen; });
}

const std::vector<Particle>& ParticleSimulation::ParticlesOf(const ParticleSystem& system) const {
  static const std::vector<Particle> none;
  for (const auto& state : m_states) {
    if (state->system == system.handle()) return state->particles;
  }
  return none;
}

int ParticleSimulation::particleCount() const {
  size_t count = 0;
  for (const auto& state : m_states) count += state->particles.size();
  return static_cast<int>(count);
}

}  // namespace engine
