// The voice rules every audio output shares, seen through the stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/local_audio.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// `seconds` of silence at 1000 frames a second.
SoundPtr MakeSound(const std::string& name, double seconds = 1.0) {
  return std::make_shared<Sound>(name, 1000, 1,
                                 std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

TEST(VoicePool, ASoundAskedForWhileAllVoicesAreBusyTakesTheOldestOneShot) {
  LocalAudio audio;
  const Voice loop = audio.Play(MakeSound("Loop"), {.loop = true});
  std::vector<Voice> shots;
  for (int i = 1; i < Audio::kVoiceCount; ++i) {
    shots.push_back(audio.Play(MakeSound("Shot" + std::to_string(i))));
  }
  for (const Voice& voice : shots) ASSERT_TRUE(audio.IsPlaying(voice));

  const Voice late = audio.Play(MakeSound("Late"));
  EXPECT_TRUE(audio.IsPlaying(late));
  EXPECT_EQ(late.slot, shots.front().slot);
  EXPECT_FALSE(audio.IsPlaying(shots.front()));  // its handle went stale with the voice
  EXPECT_TRUE(audio.IsPlaying(shots[1]));
  EXPECT_TRUE(audio.IsPlaying(loop));  // a loop is never taken
  // The next one takes the next oldest, not the voice just started.
  EXPECT_EQ(audio.Play(MakeSound("Later")).slot, shots[1].slot);
}

TEST(VoicePool, EveryVoiceLoopingRefusesANewSound) {
  LocalAudio audio;
  for (int i = 0; i < Audio::kVoiceCount; ++i) audio.Play(MakeSound("Loop"), {.loop = true});
  EXPECT_FALSE(audio.Play(MakeSound("Shot")));
}

TEST(VoicePool, AnEndedSoundFreesItsVoiceAndAStaleHandleChangesNothing) {
  LocalAudio audio;
  const Voice shortOne = audio.Play(MakeSound("Short", 0.1));
  const Voice longOne = audio.Play(MakeSound("Long", 1.0), {.pitch = 0.5f});
  audio.Advance(0.2);
  EXPECT_FALSE(audio.IsPlaying(shortOne));
  EXPECT_TRUE(audio.IsPlaying(longOne));
  audio.Advance(1.0);  // at half speed the second lasts 2 s
  EXPECT_TRUE(audio.IsPlaying(longOne));

  const Voice next = audio.Play(MakeSound("Next"), {.gain = 0.5f});
  ASSERT_EQ(next.slot, shortOne.slot);
  audio.SetGain(shortOne, 0.9f);
  audio.Stop(shortOne);
  EXPECT_TRUE(audio.IsPlaying(next));
  EXPECT_FLOAT_EQ(audio.voice(next.slot).options.gain, 0.5f);
}

TEST(VoicePool, AMutedBusStopsItsVoicesAndRefusesNewOnesUntilUnmuted) {
  LocalAudio audio;
  const Voice effect = audio.Play(MakeSound("Knock"));
  const Voice music = audio.Play(MakeSound("Music"), {.loop = true, .bus = AudioBus::Music});
  audio.SetMuted(AudioBus::Effects, true);
  EXPECT_FALSE(audio.IsPlaying(effect));
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_FALSE(audio.Play(MakeSound("Knock")));
  audio.SetMuted(AudioBus::Effects, false);
  EXPECT_TRUE(audio.IsPlaying(audio.Play(MakeSound("Knock"))));
}

TEST(VoicePool, APausedBusHoldsItsVoicesWhereTheyAreAndStartsNewOnesPaused) {
  LocalAudio audio;
  const Voice music = audio.Play(MakeSound("Music", 10.0), {.loop = true, .bus = AudioBus::Music});
  const Voice effect = audio.Play(MakeSound("Knock", 10.0));
  audio.Advance(1.0);
  audio.SetPaused(AudioBus::Music, true);
  const Voice second = audio.Play(MakeSound("Music2", 10.0), {.bus = AudioBus::Music});
  audio.Advance(1.0);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.voice(music.slot).paused);
  EXPECT_TRUE(audio.voice(second.slot).paused);
  EXPECT_DOUBLE_EQ(audio.voice(music.slot).playedSeconds, 1.0);
  EXPECT_DOUBLE_EQ(audio.voice(effect.slot).playedSeconds, 2.0);
  audio.SetPaused(AudioBus::Music, false);
  audio.Advance(1.0);
  EXPECT_DOUBLE_EQ(audio.voice(music.slot).playedSeconds, 2.0);
  EXPECT_FALSE(audio.voice(second.slot).paused);
}

TEST(AudioService, IsTheStandInUntilAnotherIsInstalledAndBelongsToItsRuntime) {
  LocalAudio installed;
  {
    Runtime runtime;
    EXPECT_EQ(&AudioService::Get(), &AudioService::Local());
    AudioService::Set(&installed);
    EXPECT_EQ(&AudioService::Get(), &installed);
  }
  Runtime fresh;
  EXPECT_EQ(&AudioService::Get(), &AudioService::Local());
}

}  // namespace
}  // namespace engine
