// The OpenAL output, heard through a loopback device: the mix is rendered on demand, so the
// tests hear exactly what was asked for, however fast they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/openal_audio.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A sine of `hertz` at full scale, `seconds` long, at the device's rate.
SoundPtr Tone(double hertz, double seconds) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(20000.0 * std::sin(2.0 * M_PI * hertz * i / kRate));
  }
  return std::make_shared<Sound>("Tone", kRate, 1, std::move(samples));
}

class Loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = OpenAlAudio::OpenLoopback(kRate);
    if (!audio) GTEST_SKIP() << "this OpenAL has no loopback device";
  }

  // The loudest sample of the next `seconds`.
  float Peak(double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    audio->Render(out);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    return peak;
  }

  std::unique_ptr<OpenAlAudio> audio;
};

TEST_F(Loopback, ASoundIsHeardForItsLengthAndThenItsVoiceIsFree) {
  EXPECT_EQ(audio->sampleRate(), kRate);
  EXPECT_EQ(Peak(0.05), 0.0f);
  const Voice voice = audio->Play(Tone(440, 0.2));
  EXPECT_GT(Peak(0.1), 0.3f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  Peak(0.15);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(Peak(0.05), 0.0f);
}

TEST_F(Loopback, GainScalesTheMixAndMutingSilencesItAtOnce) {
  const SoundPtr tone = Tone(440, 1.0);
  const Voice loud = audio->Play(tone);
  const float full = Peak(0.05);
  audio->SetGain(loud, 0.25f);
  Peak(0.02);  // the gain change is ramped in over a few samples
  EXPECT_NEAR(Peak(0.05), full * 0.25f, full * 0.05f);
  audio->SetMuted(AudioBus::Effects, true);
  Peak(0.01);
  EXPECT_EQ(Peak(0.05), 0.0f);
}

TEST_F(Loopback, APausedLoopGoesOnWhereItStopped) {
  const Voice music = audio->Play(Tone(220, 0.1), {.loop = true, .bus = AudioBus::Music});
  EXPECT_GT(Peak(0.3), 0.3f);  // longer than the sound: it loops
  audio->SetPaused(AudioBus::Music, true);
  Peak(0.01);
  EXPECT_EQ(Peak(0.1), 0.0f);
  audio->SetPaused(AudioBus::Music, false);
  EXPECT_GT(Peak(0.1), 0.3f);
  EXPECT_TRUE(audio->IsPlaying(music));
}

TEST_F(Loopback, TheSameCallsRenderTheSameSamples) {
  auto render = [](OpenAlAudio& device) {
    const SoundPtr tone = Tone(330, 0.3);
    device.Play(tone, {.gain = 0.7f, .pitch = 1.3f});
    std::vector<float> out(kRate / 5 * 2);
    device.Render(out);
    return out;
  };
  const std::vector<float> first = render(*audio);
  audio.reset();
  auto again = OpenAlAudio::OpenLoopback(kRate);
  ASSERT_TRUE(again);
  EXPECT_EQ(render(*again), first);
}

}  // namespace
}  // namespace engine
