#include "engine/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cstdlib>
#include <unordered_map>

namespace engine {
namespace {

struct Buffer {
  SoundPtr sound;  // kept, so that the address stays this sound's
  ALuint id = 0;
};

// Keeps what the system's sound libraries write to stderr while a device is looked for: on a
// machine without one they report it in lines of their own, and the caller says so once.
class QuietStderr {
 public:
  QuietStderr() : m_saved(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (m_saved < 0) return;
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved;
};

}  // namespace

struct OpenAlAudio::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::array<ALuint, kVoiceCount> sources{};
  std::unordered_map<const Sound*, Buffer> buffers;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for a loopback device
  int sampleRate = 0;

  ~State() {
    if (context) {
      alcMakeContextCurrent(context);
      alSourceStopv(kVoiceCount, sources.data());
      for (ALuint source : sources) alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(kVoiceCount, sources.data());
      for (auto& [sound, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Makes the context and the sources on `device`; false when OpenAL refuses.
  bool Start(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) return false;
    alGetError();
    alGenSources(kVoiceCount, sources.data());
    if (alGetError() != AL_NO_ERROR) {
      sources.fill(0);
      return false;
    }
    for (ALuint source : sources) {
      // Every sound plays where the listener is: no distance, no panning.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &sampleRate);
    return true;
  }

  ALuint BufferOf(const SoundPtr& sound) {
    auto found = buffers.find(sound.get());
    if (found != buffers.end()) return found->second.id;
    Buffer buffer{sound, 0};
    alGenBuffers(1, &buffer.id);
    const ALenum format = sound->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer.id, format, sound->samples().data(),
                 static_cast<ALsizei>(sound->samples().size() * sizeof(int16_t)),
                 sound->sampleRate());
    buffers.emplace(sound.get(), buffer);
    return buffer.id;
  }
};

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenDefault() {
  // OpenAL Soft's own log stays off unless the user asks for it.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  auto state = std::make_unique<State>();
  {
    const QuietStderr quiet;
    state->device = alcOpenDevice(nullptr);
  }
  if (!state->device || !state->Start(nullptr)) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(state)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int sampleRate) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !renderSamples) return nullptr;
  auto state = std::make_unique<State>();
  state->device = openLoopback(nullptr);
  if (!state->device) return nullptr;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  if (!state->Start(attributes)) return nullptr;
  state->renderSamples = renderSamples;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(state)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<State> state) : m_state(std::move(state)) {}

OpenAlAudio::~OpenAlAudio() = default;

int OpenAlAudio::sampleRate() const {
  return m_state->sampleRate;
}

void OpenAlAudio::Render(std::span<float> out) {
  assert(m_state->renderSamples && "Render needs a loopback device");
  if (!m_state->renderSamples) return;
  m_state->renderSamples(m_state->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

void OpenAlAudio::Preload(const SoundPtr& sound) {
  if (sound && sound->frames() > 0) m_state->BufferOf(sound);
}

void OpenAlAudio::StartVoice(int slot, const SoundPtr& sound, const PlayOptions& options,
                             bool paused) {
  const ALuint source = m_state->sources[static_cast<size_t>(slot)];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(m_state->BufferOf(sound)));
  alSourcei(source, AL_LOOPING, options.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, options.gain);
  alSourcef(source, AL_PITCH, options.pitch);
  alSourcePlay(source);
  if (paused) alSourcePause(source);
}

void OpenAlAudio::StopVoice(int slot) {
  alSourceStop(m_state->sources[static_cast<size_t>(slot)]);
}

void OpenAlAudio::PauseVoice(int slot, bool paused) {
  const ALuint source = m_state->sources[static_cast<size_t>(slot)];
  if (paused) {
    alSourcePause(source);
  } else {
    alSourcePlay(source);
  }
}

void OpenAlAudio::SetVoiceGain(int slot, float gain) {
  alSourcef(m_state->sources[static_cast<size_t>(slot)], AL_GAIN, gain);
}

void OpenAlAudio::SetVoicePitch(int slot, float pitch) {
  alSourcef(m_state->sources[static_cast<size_t>(slot)], AL_PITCH, pitch);
}

bool OpenAlAudio::VoiceEnded(int slot) {
  ALint state = AL_STOPPED;
  alGetSourcei(m_state->sources[static_cast<size_t>(slot)], AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

}  // namespace engine
