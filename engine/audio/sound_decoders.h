#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/sound.h"

namespace engine {

// A RIFF WAVE file of 8- or 16-bit PCM, mono or stereo.
SoundPtr DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error);
// An Ogg Vorbis file, mono or stereo.
SoundPtr DecodeVorbis(std::span<const uint8_t> bytes, std::string name, std::string& error);

}  // namespace engine
