#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio.h"

namespace engine {

// The voice bookkeeping every Audio shares: which voices are free, which is oldest, what each
// bus's switches say. An output (OpenAL, the stand-in) supplies the voices themselves.
class VoicePool : public Audio {
 public:
  Voice Play(const SoundPtr& sound, const PlayOptions& options = {}) final;
  void Stop(Voice voice) final;
  bool IsPlaying(Voice voice) final;
  void SetGain(Voice voice, float gain) final;
  void SetPitch(Voice voice, float pitch) final;
  void SetMuted(AudioBus bus, bool muted) final;
  void SetPaused(AudioBus bus, bool paused) final;

  bool IsMuted(AudioBus bus) const { return m_buses[Index(bus)].muted; }
  bool IsPaused(AudioBus bus) const { return m_buses[Index(bus)].paused; }

 protected:
  // The output's side of a voice, by slot (0 to kVoiceCount - 1).
  virtual void StartVoice(int slot, const SoundPtr& sound, const PlayOptions& options,
                          bool paused) = 0;
  virtual void StopVoice(int slot) = 0;
  virtual void PauseVoice(int slot, bool paused) = 0;
  virtual void SetVoiceGain(int slot, float gain) = 0;
  virtual void SetVoicePitch(int slot, float pitch) = 0;
  // Whether a started one-shot voice has played to its end.
  virtual bool VoiceEnded(int slot) = 0;

 private:
  struct Slot {
    bool busy = false;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    uint32_t generation = 0;
    uint64_t startOrder = 0;
  };
  struct BusState {
    bool muted = false;
    bool paused = false;
  };
  static size_t Index(AudioBus bus) { return static_cast<size_t>(bus); }
  // The slot `voice` still plays on, or nullptr when it is stale.
  Slot* Live(Voice voice);
  int ChooseSlot();
  void Release(int slot);

  std::array<Slot, kVoiceCount> m_slots{};
  std::array<BusState, 2> m_buses{};
  uint64_t m_started = 0;
};

}  // namespace engine
