#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/live_listed.h"

namespace engine {

enum class ParticleShape : uint8_t { Sphere, Cone, Box };

// A particle effect: what it emits (authored) and whether it is playing. Headless runs keep
// the playing state only; the drawing side simulates the particles.
class ParticleSystem : public LiveListed<ParticleSystem, Switchable> {
 public:
  float duration = 5.0f;  // seconds of one cycle
  bool looping = true;
  bool playWhenEnabled = true;  // plays whenever the component becomes enabled
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour at the end of a particle's life
  float gravityModifier = 0.0f;
  float rateOverTime = 10.0f;  // particles per second
  int burstCount = 0;          // particles emitted at once when the effect starts
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;  // degrees, for the cone

  void Play();
  // Stops emitting; particles already out fade on the drawing side.
  void Stop();
  bool isPlaying() const { return m_playing; }
  // Rises with every Play, so that the drawing side sees a restart.
  uint32_t playCount() const { return m_playCount; }

  // Every effect that is enabled on an active object, in no particular order.
  static const std::vector<ParticleSystem*>& enabledSystems();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint32_t m_playCount = 0;
  bool m_playing = false;
};

}  // namespace engine
