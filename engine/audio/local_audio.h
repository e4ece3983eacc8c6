#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/voice_pool.h"

namespace engine {

// Audio without a device: nothing is heard, but every sound started is kept in plays() and the
// voices behave as the device's would. Time passes for them only through Advance, so a one-shot
// sound plays until it is stopped or taken, or until Advance has gone past its end.
class LocalAudio final : public VoicePool {
 public:
  struct Played {
    std::string sound;
    PlayOptions options;
  };
  struct VoiceState {
    SoundPtr sound;
    PlayOptions options;
    bool paused = false;
    double playedSeconds = 0.0;  // of the sound, so pitch counts
    bool active = false;
  };

  void Preload(const SoundPtr&) override {}
  // Moves the unpaused voices on by `seconds` of playing time.
  void Advance(double seconds);

  const std::vector<Played>& plays() const { return m_plays; }
  void ClearPlays() { m_plays.clear(); }
  // The voice in `slot` as the output last set it.
  const VoiceState& voice(int slot) const { return m_voices[static_cast<size_t>(slot)]; }

 protected:
  void StartVoice(int slot, const SoundPtr& sound, const PlayOptions& options,
                  bool paused) override;
  void StopVoice(int slot) override;
  void PauseVoice(int slot, bool paused) override;
  void SetVoiceGain(int slot, float gain) override;
  void SetVoicePitch(int slot, float pitch) override;
  bool VoiceEnded(int slot) override;

 private:
  std::array<VoiceState, kVoiceCount> m_voices{};
  std::vector<Played> m_plays;
};

}  // namespace engine
