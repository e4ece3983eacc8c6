#pragma once

#include <memory>
#include <span>

#include "engine/audio/voice_pool.h"

namespace engine {

// The audio service on OpenAL: OpenAL Soft on the desktop, the browser's own on the web. Each
// voice is one OpenAL source; each sound is uploaded once, on its first Preload or Play, and
// kept until the device closes. Sounds play as they are, centred, with no position.
class OpenAlAudio final : public VoicePool {
 public:
  // The system's default output; nullptr when there is none (nothing is logged).
  static std::unique_ptr<OpenAlAudio> OpenDefault();
  // A device that plays nowhere: its mix is rendered on demand by Render, as interleaved
  // stereo float frames at `sampleRate`, so that a run faster than real time still hears its
  // own timeline. nullptr when the OpenAL in use has no loopback (ALC_SOFT_loopback).
  static std::unique_ptr<OpenAlAudio> OpenLoopback(int sampleRate);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void Preload(const SoundPtr& sound) override;

  // Loopback devices only: mixes the next out.size() / 2 frames into `out` (left, right, ...).
  void Render(std::span<float> out);
  int sampleRate() const;

 protected:
  void StartVoice(int slot, const SoundPtr& sound, const PlayOptions& options,
                  bool paused) override;
  void StopVoice(int slot) override;
  void PauseVoice(int slot, bool paused) override;
  void SetVoiceGain(int slot, float gain) override;
  void SetVoicePitch(int slot, float pitch) override;
  bool VoiceEnded(int slot) override;

 private:
  struct State;
  explicit OpenAlAudio(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace engine
