#pragma once

#include <cstdint>

#include "engine/assets/sound.h"

namespace engine {

// What a voice belongs to: the effects follow one switch, the music another.
enum class AudioBus { Effects, Music };

struct PlayOptions {
  float gain = 1.0f;   // 0 to 1
  float pitch = 1.0f;  // 1 plays the sound as recorded; 2 an octave up and twice as fast
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
};

// A sound playing on one voice. It goes stale once the voice ends or is taken by another sound,
// and a stale handle is ignored by every call.
struct Voice {
  int slot = -1;
  uint32_t generation = 0;
  explicit operator bool() const { return slot >= 0; }
};

// The game's loudspeaker: a pool of kVoiceCount voices mixed together. All calls come from the
// main thread.
class Audio {
 public:
  static constexpr int kVoiceCount = 16;

  virtual ~Audio() = default;

  // Starts `sound` on a free voice; when all are busy it takes the one started longest ago
  // (looping voices are never taken). Empty when the bus is muted, the sound is null or every
  // voice loops.
  virtual Voice Play(const SoundPtr& sound, const PlayOptions& options = {}) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) = 0;
  virtual void SetGain(Voice voice, float gain) = 0;
  virtual void SetPitch(Voice voice, float pitch) = 0;
  // A muted bus stops its voices at once and starts no new ones until unmuted.
  virtual void SetMuted(AudioBus bus, bool muted) = 0;
  // A paused bus holds its voices where they are; unpausing goes on from there. Sounds asked for
  // while it is paused start paused.
  virtual void SetPaused(AudioBus bus, bool paused) = 0;
  // Readies `sound` for playing (the device's copy of its samples), so that its first Play costs
  // no more than the next ones.
  virtual void Preload(const SoundPtr& sound) = 0;
};

}  // namespace engine
