// A short scripted run mixed frame by frame through OpenAL's loopback device, its levels
// measured per quarter second: what a player would hear with each setting of the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/openal_audio.h"
#include "game/audio/game_audio.h"
#include "game/runner/player_group_fixture.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerSecond = 60;
constexpr int kWindowFrames = 15;  // a quarter second

class RunMix : public PlayerGroupTest {
 protected:
  void SetUp() override {
    device = engine::OpenAlAudio::OpenLoopback(kRate);
    if (!device) GTEST_SKIP() << "this OpenAL has no loopback device";
    engine::AudioService::Set(device.get());
  }
  void TearDown() override { engine::AudioService::Set(nullptr); }

  // The run: the sound board and a running group heading into a wall of cubes. Each frame is
  // followed by its sixtieth of a second of mix; the result is the loudest sample per window.
  std::vector<float> PlayRun(int windows, int musicOffAtWindow = -1) {
    engine::Instantiate(store->LoadTemplate("GameAudio"));
    StartRun();
    for (int x = -2; x <= 2; ++x) {
      for (int y = 0; y < 3; ++y) MakeCube(glm::vec3(3.0f * x, 3.0f * y, 60.0f));
    }
    std::vector<float> peaks;
    std::vector<float> mix(kRate / kFramesPerSecond * 2);
    for (int window = 0; window < windows; ++window) {
      if (window == musicOffAtWindow) proxy->SetMusic(false);
      float peak = 0.0f;
      for (int frame = 0; frame < kWindowFrames; ++frame) {
        runtime.Frame();
        device->Render(mix);
        for (float v : mix) peak = std::max(peak, std::abs(v));
      }
      peaks.push_back(peak);
    }
    return peaks;
  }

  std::unique_ptr<engine::OpenAlAudio> device;
};

constexpr float kHeard = 0.02f;

TEST_F(RunMix, WithTheSoundOnTheEffectsAreHeardThroughoutTheRun) {
  proxy->SetMusic(false);
  const std::vector<float> peaks = PlayRun(8);
  for (size_t i = 0; i < peaks.size(); ++i) EXPECT_GT(peaks[i], kHeard) << "window " << i;
  // The knocks into the cube wall sound above the whir alone.
  EXPECT_GT(*std::max_element(peaks.begin(), peaks.end()), peaks.back() * 1.5f);
}

TEST_F(RunMix, WithBothSwitchesOffTheRunIsSilent) {
  proxy->SetMusic(false);
  proxy->SetSound(false);
  for (float peak : PlayRun(8)) EXPECT_EQ(peak, 0.0f);
}

TEST_F(RunMix, TheMusicIsHeardOnlyWhileItsSwitchIsOn) {
  proxy->SetSound(false);
  const std::vector<float> peaks = PlayRun(8, 4);
  for (int i = 0; i < 4; ++i) EXPECT_GT(peaks[static_cast<size_t>(i)], kHeard) << "window " << i;
  for (int i = 5; i < 8; ++i) EXPECT_EQ(peaks[static_cast<size_t>(i)], 0.0f) << "window " << i;
}

}  // namespace
