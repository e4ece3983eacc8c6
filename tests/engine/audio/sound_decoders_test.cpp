#include "engine/audio/sound_decoders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A WAVE file: an extra chunk before "fmt " (as editors write), then the samples.
std::vector<uint8_t> Wave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                          const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, 0);
  PutTag(out, "WAVE");
  PutTag(out, "LIST");
  Put32(out, 3);
  out.insert(out.end(), {1, 2, 3, 0});  // an odd size, padded
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, format);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * bits / 8);
  Put16(out, static_cast<uint16_t>(channels * bits / 8));
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// The file without its last chunk's header (a "data" chunk with nothing in it).
std::vector<uint8_t> WithoutLastChunk(std::vector<uint8_t> file) {
  file.resize(file.size() - 8);
  return file;
}

TEST(SoundDecoders, WaveSamplesArriveAsSixteenBitValues) {
  std::string error;
  const SoundPtr stereo =
      DecodeWav(Wave(1, 2, 8000, 16, {0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0xff, 0x7f}), "S", error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->sampleRate(), 8000);
  EXPECT_EQ(stereo->frames(), 2);
  EXPECT_EQ(stereo->samples(), (std::vector<int16_t>{1, -1, -32768, 32767}));

  const SoundPtr bytes = DecodeWav(Wave(1, 1, 22050, 8, {0, 128, 255}), "B", error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(bytes->samples(), (std::vector<int16_t>{-32768, 0, 127 * 256}));
  EXPECT_DOUBLE_EQ(bytes->seconds(), 3.0 / 22050);
}

TEST(SoundDecoders, FilesThatCannotBePlayedAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"not a wave", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAVE file"},
      {"compressed", Wave(3, 1, 8000, 32, {0, 0, 0, 0}), "a WAVE file not in plain PCM"},
      {"six channels", Wave(1, 6, 8000, 16, {0, 0}), "a WAVE file needs 8- or 16-bit PCM"},
      {"no samples chunk", WithoutLastChunk(Wave(1, 1, 8000, 16, {})),
       "a WAVE file without samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, "X", error));
    EXPECT_TRUE(error.starts_with(c.reason)) << error;
  }
  std::string error;
  EXPECT_FALSE(DecodeVorbis(Wave(1, 1, 8000, 16, {0, 0}), "X", error));
  EXPECT_EQ(error, "not a readable Ogg Vorbis file");
}

}  // namespace
}  // namespace engine
