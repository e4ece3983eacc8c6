#include "engine/audio/local_audio.h"

namespace engine {

void LocalAudio::Advance(double seconds) {
  for (VoiceState& voice : m_voices) {
    if (voice.active && !voice.paused) voice.playedSeconds += seconds * voice.options.pitch;
  }
}

void LocalAudio::StartVoice(int slot, const SoundPtr& sound, const PlayOptions& options,
                            bool paused) {
  m_voices[static_cast<size_t>(slot)] = {sound, options, paused, 0.0, true};
  m_plays.push_back({sound->name(), options});
}

void LocalAudio::StopVoice(int slot) {
  m_voices[static_cast<size_t>(slot)].active = false;
}

void LocalAudio::PauseVoice(int slot, bool paused) {
  m_voices[static_cast<size_t>(slot)].paused = paused;
}

void LocalAudio::SetVoiceGain(int slot, float gain) {
  m_voices[static_cast<size_t>(slot)].options.gain = gain;
}

void LocalAudio::SetVoicePitch(int slot, float pitch) {
  m_voices[static_cast<size_t>(slot)].options.pitch = pitch;
}

bool LocalAudio::VoiceEnded(int slot) {
  const VoiceState& voice = m_voices[static_cast<size_t>(slot)];
  return !voice.active || voice.playedSeconds >= voice.sound->seconds();
}

}  // namespace engine
