#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound decoded to 16-bit samples, kept in memory for as long as anything plays it.
class Sound {
 public:
  // `samples` holds frames × channels values, the channels of a frame side by side.
  Sound(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
      : m_name(std::move(name)),
        m_sampleRate(sampleRate),
        m_channels(channels),
        m_samples(std::move(samples)) {}

  const std::string& name() const { return m_name; }
  int sampleRate() const { return m_sampleRate; }
  int channels() const { return m_channels; }
  const std::vector<int16_t>& samples() const { return m_samples; }
  int64_t frames() const { return static_cast<int64_t>(m_samples.size()) / m_channels; }
  double seconds() const { return static_cast<double>(frames()) / m_sampleRate; }

 private:
  std::string m_name;
  int m_sampleRate;
  int m_channels;
  std::vector<int16_t> m_samples;
};

using SoundPtr = std::shared_ptr<const Sound>;

// Decodes a sound file's bytes; on failure returns nullptr and says why in `error`.
using SoundDecoder =
    std::function<SoundPtr(std::span<const uint8_t> bytes, std::string name, std::string& error)>;

// A kind of sound file content may hold: sounds/NAME.`extension` ("wav", "ogg"), read by
// `decode`.
struct SoundFormat {
  std::string extension;
  SoundDecoder decode;
};

}  // namespace engine
