#include "engine/render/particle_system.h"

#include "engine/render/effects.h"

namespace engine {

void ParticleSystem::Play() {
  m_playing = true;
  ++m_playCount;
}

void ParticleSystem::Stop() {
  m_playing = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
  return live();
}

void ParticleSystem::OnEnabled() {
  LiveListed::OnEnabled();
  Effects::Current();
  if (playWhenEnabled) Play();
}

// A disabled effect emits nothing; enabling it again restarts it if it plays when enabled.
void ParticleSystem::OnDisabled() {
  LiveListed::OnDisabled();
  m_playing = false;
}

}  // namespace engine
