#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/audio/sound_decoders.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

SoundPtr DecodeVorbis(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "an Ogg Vorbis file too large to read";
    return nullptr;
  }
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &rate, &decoded);
  if (frames < 0 || !decoded) {
    error = "not a readable Ogg Vorbis file";
    return nullptr;
  }
  if (channels < 1 || channels > 2) {
    std::free(decoded);
    error = "an Ogg Vorbis file needs one or two channels";
    return nullptr;
  }
  std::vector<int16_t> samples(decoded, decoded + static_cast<size_t>(frames) * channels);
  std::free(decoded);
  return std::make_shared<Sound>(std::move(name), rate, channels, std::move(samples));
}

}  // namespace engine
