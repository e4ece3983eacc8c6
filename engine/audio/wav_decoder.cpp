#include <cstring>
#include <vector>

#include "engine/audio/sound_decoders.h"

namespace engine {
namespace {

uint32_t Read32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Read16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr int kMaxSampleRate = 192000;

}  // namespace

SoundPtr DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return nullptr;
  }
  int channels = 0;
  int rate = 0;
  int bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = Read32(chunk + 4);
    const size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= available) {
      if (Read16(chunk + 8) != 1) {
        error = "a WAVE file not in plain PCM";
        return nullptr;
      }
      channels = Read16(chunk + 10);
      rate = static_cast<int>(Read32(chunk + 12));
      bits = Read16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, available);  // a file cut short keeps what it has
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 1 ||
      rate > kMaxSampleRate) {
    error = "a WAVE file needs 8- or 16-bit PCM, mono or stereo, at 1 to 192000 Hz";
    return nullptr;
  }
  if (!data) {
    error = "a WAVE file without samples";
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
  const size_t count = dataSize / frameBytes * static_cast<size_t>(channels);
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    samples[i] = bits == 16 ? static_cast<int16_t>(Read16(data + 2 * i))
                            : static_cast<int16_t>((data[i] - 128) * 256);
  }
  return std::make_shared<Sound>(std::move(name), rate, channels, std::move(samples));
}

}  // namespace engine
