#include "engine/render/particle_system.h"

#include "engine/base/live_list.h"
#include "engine/render/effects.h"

namespace engine {
namespace {

LiveList<ParticleSystem>& liveSystems() {
  static LiveList<ParticleSystem> list;
  return list;
}

}  // namespace

void ParticleSystem::Play() {
  m_playing = true;
  ++m_playCount;
}

void ParticleSystem::Stop() {
  m_playing = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
  return liveSystems().items();
}

void ParticleSystem::OnEnable() {
  liveSystems().Add(*this, m_liveSlot);
  Effects::Current();
  if (playOnAwake) Play();
}

// A disabled effect emits nothing; enabling it again restarts it if it plays on awake.
void ParticleSystem::OnDisable() {
  liveSystems().Remove(m_liveSlot);
  m_playing = false;
}

}  // namespace engine
