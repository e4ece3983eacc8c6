// What the game plays, heard through the audio stand-in: one crunch a frame for the knocks, the
// gates' rising and falling sounds, the whir following the spin, the switches and the pauses,
// and the vibrations of the hardest moments.
#include "game/audio/game_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/local_audio.h"
#include "engine/runtime/runtime.h"
#include "engine/services/local_haptics.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group_fixture.h"

namespace {

using Core::SignalBus;

class GameAudioTest : public PlayerGroupTest {
 protected:
  // The shipped sound board, started by one frame.
  GameAudio& MakeAudio() {
    engine::SceneObject* object = engine::Instantiate(store->LoadTemplate("GameAudio"));
    EXPECT_NE(object, nullptr);
    audio = object->GetComponent<GameAudio>();
    runtime.Frame();
    speaker.ClearPlays();
    return *audio;
  }

  // The sounds started so far, by name.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& played : speaker.plays()) names.push_back(played.sound);
    return names;
  }
  // The last start of `name`; fails the test when there is none.
  const engine::LocalAudio::Played& Last(const std::string& name) const {
    const auto& plays = speaker.plays();
    const auto found = std::find_if(plays.rbegin(), plays.rend(),
                                    [&](const auto& played) { return played.sound == name; });
    EXPECT_NE(found, plays.rend()) << name << " was not played";
    return found == plays.rend() ? plays.front() : *found;
  }
  // Whether a voice is sounding `name` now (not stopped, not paused).
  bool Sounding(const std::string& name) const {
    for (int slot = 0; slot < engine::Audio::kVoiceCount; ++slot) {
      const auto& voice = speaker.voice(slot);
      if (voice.active && !voice.paused && voice.sound && voice.sound->name() == name) return true;
    }
    return false;
  }

  engine::LocalAudio& speaker = engine::AudioService::Local();
  GameAudio* audio = nullptr;
};

TEST_F(GameAudioTest, TheKnocksOfOneFrameMixIntoOneCrunchThatGrowsWithTheirNumber) {
  MakeAudio();
  std::vector<float> gains;
  for (int knocks : {1, 4, 30}) {
    for (int i = 0; i < knocks; ++i) MakeCube(glm::vec3(0.0f, 0.0f, 100.0f + 4.0f * i))->Fly();
    runtime.Frame();
    const std::vector<std::string> played = Played();
    ASSERT_EQ(std::count(played.begin(), played.end(), "CubeKnock"), 1) << knocks;
    gains.push_back(Last("CubeKnock").options.gain);
    speaker.ClearPlays();
  }
  EXPECT_LT(gains[0], gains[1]);
  EXPECT_LT(gains[1], gains[2]);
  EXPECT_LE(gains[2], 1.0f);
  runtime.Frame();  // a frame without knocks is quiet
  EXPECT_TRUE(Played().empty());
}

TEST_F(GameAudioTest, AGateThatHelpsRisesAndOneThatCostsFalls) {
  MakeAudio();
  struct Case {
    const char* gate;
    void (*effect)();
    const char* heard;
  };
  const std::vector<Case> cases = {
      {"more blades", [] { SignalBus::GetSignal<AddBladeSignal>().emit(2); }, "GateGain"},
      {"fewer blades", [] { SignalBus::GetSignal<CutBladeSignal>().emit(1); }, "GateLoss"},
      {"a cut by a negative count", [] { SignalBus::GetSignal<CutPlayerSignal>().emit(-2); },
       "GateGain"},
      {"shorter blades", [] { SignalBus::GetSignal<CutBladeLengthSignal>().emit(1); }, "GateLoss"},
      {"a faster spin", [] { SignalBus::GetSignal<AddRotateSpeedSignal>().emit(0.5f); },
       "GateGain"},
      {"a slower spin", [] { SignalBus::GetSignal<CutRotateSpeedSignal>().emit(2.0f); },
       "GateLoss"},
      {"another saw", [] { SignalBus::GetSignal<ChangeSawSignal>().emit(1); }, "GateGain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    SignalBus::GetSignal<ColliderWallSignal>().emit(nullptr);
    c.effect();
    runtime.Frame();
    EXPECT_EQ(Played(), std::vector<std::string>{c.heard});
    speaker.ClearPlays();
  }
  // The shop's offers change the saw too, but they are no gate.
  SignalBus::GetSignal<ChangeSawSignal>().emit(1);
  runtime.Frame();
  EXPECT_TRUE(Played().empty());
}

TEST_F(GameAudioTest, EachMomentOfARunHasItsSoundAndTheMultiplierGatesClimb) {
  MakeAudio();
  SignalBus::GetSignal<ColliderRoadblockSignal>().emit();
  SignalBus::GetSignal<ColliderEndPointSignal>().emit();
  SignalBus::GetSignal<ColliderMultipleWallSignal>().emit(1);
  SignalBus::GetSignal<ColliderMultipleWallSignal>().emit(5);
  SignalBus::GetSignal<ActiveWinEffectSignal>().emit(true);
  SignalBus::GetSignal<ActiveWinEffectSignal>().emit(false);
  SignalBus::GetSignal<LoseGameSignal>().emit();
  SignalBus::GetSignal<MoneyEffectSignal>().emit();
  SignalBus::GetSignal<PurchaseSignal>().emit();
  EXPECT_EQ(Played(),
            (std::vector<std::string>{"RoadblockHit", "Finish", "MultipleGate", "MultipleGate",
                                      "Win", "Lose", "CoinBurst", "Purchase"}));
  EXPECT_LT(speaker.plays()[2].options.pitch, speaker.plays()[3].options.pitch);
}

TEST_F(GameAudioTest, TheWhirRunsWithTheGroupAtThePitchOfItsSpinAndStopsWithIt) {
  MakeAudio();
  StartRun();
  runtime.Frame();
  ASSERT_TRUE(Sounding("SawWhir"));
  const float startPitch = Last("SawWhir").options.pitch;
  EXPECT_TRUE(Last("SawWhir").options.loop);
  group->OnAddRotateSpeed(0.5f);  // twice as fast
  runtime.Frame();
  float fasterPitch = 0.0f;
  for (int slot = 0; slot < engine::Audio::kVoiceCount; ++slot) {
    const auto& voice = speaker.voice(slot);
    if (voice.active && voice.sound->name() == "SawWhir") fasterPitch = voice.options.pitch;
  }
  EXPECT_GT(fasterPitch, startPitch);
  group->SetMoveAble(false);
  runtime.Frame();
  EXPECT_FALSE(Sounding("SawWhir"));
}

TEST_F(GameAudioTest, PausesHoldTheMusicAndSilenceTheWhirUntilTheyEnd) {
  MakeAudio();
  StartRun();
  runtime.Frame();
  ASSERT_TRUE(Sounding("Music"));
  ASSERT_TRUE(Sounding("SawWhir"));
  for (const char* pause : {"settings", "window"}) {
    SCOPED_TRACE(pause);
    const bool settings = std::string(pause) == "settings";
    if (settings) {
      SignalBus::GetSignal<PauseGameSignal>().emit(true);
    } else {
      runtime.NotifyPause(true);
    }
    runtime.Frame();
    EXPECT_FALSE(Sounding("Music"));
    EXPECT_FALSE(Sounding("SawWhir"));
    if (settings) {
      SignalBus::GetSignal<PauseGameSignal>().emit(false);
    } else {
      runtime.NotifyPause(false);
    }
    runtime.Frame();
    EXPECT_TRUE(Sounding("Music"));
    EXPECT_TRUE(Sounding("SawWhir"));
  }
}

TEST_F(GameAudioTest, TheSwitchesActAtOnceAndTheSavedOnesFromTheStart) {
  proxy->SetMusic(false);
  proxy->SetSound(false);
  MakeAudio();
  StartRun();
  runtime.Frame();
  SignalBus::GetSignal<PurchaseSignal>().emit();
  EXPECT_FALSE(Sounding("Music"));
  EXPECT_FALSE(Sounding("SawWhir"));
  EXPECT_TRUE(Played().empty());

  proxy->SetMusic(true);
  EXPECT_TRUE(Sounding("Music"));
  proxy->SetSound(true);
  SignalBus::GetSignal<PurchaseSignal>().emit();
  EXPECT_TRUE(Sounding("Purchase"));
  runtime.Frame();
  EXPECT_TRUE(Sounding("SawWhir"));

  proxy->SetSound(false);
  EXPECT_FALSE(Sounding("SawWhir"));
  EXPECT_FALSE(Sounding("Purchase"));
  EXPECT_TRUE(Sounding("Music"));
  proxy->SetMusic(false);
  EXPECT_FALSE(Sounding("Music"));
}

TEST_F(GameAudioTest, OnlyTheFirstSoundBoardLivesOn) {
  GameAudio& first = MakeAudio();
  engine::Instantiate(store->LoadTemplate("GameAudio"));
  runtime.Frame();
  EXPECT_EQ(GameAudio::Instance(), &first);
  SignalBus::GetSignal<PurchaseSignal>().emit();
  EXPECT_EQ(Played(), std::vector<std::string>{"Purchase"});  // heard once, not twice
}

TEST_F(GameAudioTest, ARoadblockAndALossVibrateWhenVibrationIsOn) {
  auto& haptics = static_cast<engine::LocalHaptics&>(engine::Services::GetHaptics());
  StartRun(2);
  group->OnColliderRoadblock();
  EXPECT_EQ(haptics.VibrateCalls(), 1);
  proxy->SetVibrate(false);
  group->OnColliderRoadblock();  // the last runner: the run is lost, silently for the hands
  EXPECT_EQ(haptics.VibrateCalls(), 1);
  ASSERT_TRUE(group->PlayerList.empty());
  proxy->SetVibrate(true);
  StartRun(1);
  group->CutPlayer(1);
  EXPECT_EQ(haptics.VibrateCalls(), 2);
}

}  // namespace
