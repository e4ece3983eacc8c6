#include "engine/audio/voice_pool.h"

#include <algorithm>

namespace engine {

VoicePool::Slot* VoicePool::Live(Voice voice) {
  if (voice.slot < 0 || voice.slot >= kVoiceCount) return nullptr;
  Slot& slot = m_slots[static_cast<size_t>(voice.slot)];
  if (!slot.busy || slot.generation != voice.generation) return nullptr;
  if (!slot.loop && VoiceEnded(voice.slot)) {
    Release(voice.slot);
    return nullptr;
  }
  return &slot;
}

void VoicePool::Release(int slot) {
  Slot& entry = m_slots[static_cast<size_t>(slot)];
  entry.busy = false;
  ++entry.generation;
}

// A free slot, else one whose sound has ended, else the oldest one-shot; -1 when all loop.
int VoicePool::ChooseSlot() {
  int oldest = -1;
  for (int i = 0; i < kVoiceCount; ++i) {
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    if (!slot.busy) return i;
    if (slot.loop) continue;
    if (VoiceEnded(i)) {
      Release(i);
      return i;
    }
    if (oldest < 0 || slot.startOrder < m_slots[static_cast<size_t>(oldest)].startOrder) oldest = i;
  }
  if (oldest >= 0) {
    StopVoice(oldest);
    Release(oldest);
  }
  return oldest;
}

Voice VoicePool::Play(const SoundPtr& sound, const PlayOptions& options) {
  if (!sound || sound->frames() == 0 || m_buses[Index(options.bus)].muted) return {};
  const int chosen = ChooseSlot();
  if (chosen < 0) return {};
  Slot& slot = m_slots[static_cast<size_t>(chosen)];
  slot.busy = true;
  slot.loop = options.loop;
  slot.bus = options.bus;
  slot.startOrder = ++m_started;
  PlayOptions clamped = options;
  clamped.gain = std::clamp(options.gain, 0.0f, 1.0f);
  clamped.pitch = std::max(options.pitch, 0.01f);
  StartVoice(chosen, sound, clamped, m_buses[Index(options.bus)].paused);
  return {chosen, slot.generation};
}

void VoicePool::Stop(Voice voice) {
  if (!Live(voice)) return;
  StopVoice(voice.slot);
  Release(voice.slot);
}

bool VoicePool::IsPlaying(Voice voice) {
  return Live(voice) != nullptr;
}

void VoicePool::SetGain(Voice voice, float gain) {
  if (Live(voice)) SetVoiceGain(voice.slot, std::clamp(gain, 0.0f, 1.0f));
}

void VoicePool::SetPitch(Voice voice, float pitch) {
  if (Live(voice)) SetVoicePitch(voice.slot, std::max(pitch, 0.01f));
}

void VoicePool::SetMuted(AudioBus bus, bool muted) {
  m_buses[Index(bus)].muted = muted;
  if (!muted) return;
  for (int i = 0; i < kVoiceCount; ++i) {
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    if (!slot.busy || slot.bus != bus) continue;
    StopVoice(i);
    Release(i);
  }
}

void VoicePool::SetPaused(AudioBus bus, bool paused) {
  if (m_buses[Index(bus)].paused == paused) return;
  m_buses[Index(bus)].paused = paused;
  for (int i = 0; i < kVoiceCount; ++i) {
    const Slot& slot = m_slots[static_cast<size_t>(i)];
    if (slot.busy && slot.bus == bus) PauseVoice(i, paused);
  }
}

}  // namespace engine
