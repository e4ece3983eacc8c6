#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "game/level/game_content_fixture.h"

namespace {

using ShippedSounds = ShippedContentTest<>;

// The largest step between neighbouring samples, the step from the last sample round to the
// first included: a loop whose wrap steps far more than its body does would click.
struct Steps {
  int body = 0;
  int wrap = 0;
};
Steps StepsOf(const engine::Sound& sound) {
  const auto& s = sound.samples();
  Steps steps;
  for (size_t i = 1; i < s.size(); ++i)
    steps.body = std::max(steps.body, std::abs(s[i] - s[i - 1]));
  steps.wrap = std::abs(s.front() - s.back());
  return steps;
}

TEST_F(ShippedSounds, TheLoopsAreWholeAndWrapWithoutAClick) {
  for (const char* name : {"Music", "SawWhir"}) {
    SCOPED_TRACE(name);
    const engine::SoundPtr sound = store->LoadSound(name);
    ASSERT_TRUE(sound);
    const Steps steps = StepsOf(*sound);
    EXPECT_LE(steps.wrap, steps.body);
  }
  // 16 bars at 120 beats a minute, to the sample: the beat stays on time round the loop.
  EXPECT_EQ(store->LoadSound("Music")->frames(), 32 * store->LoadSound("Music")->sampleRate());
}

TEST_F(ShippedSounds, TheWholeFolderStaysSmallForTheBrowser) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SAWRUN_CONTENT_DIR "/sounds")) {
    bytes += entry.file_size();
  }
  EXPECT_LT(bytes, 1024u * 1024u);
}

}  // namespace
