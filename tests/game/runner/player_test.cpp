#include "game/runner/player.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/runner/player_group_fixture.h"
#include "game/runner/player_saw.h"

namespace {

// The saw's turn about the world up axis, in degrees from 0 up to 360.
float Heading(const Saw& saw) {
  const glm::vec3 forward = saw.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

TEST_F(PlayerGroupTest, ASecondSpinReplacesTheFirstAndSetsThePeriod) {
  StartRun(1);
  Player& runner = *Runner(0);
  const engine::TweenHandle first = runner.rotateTweener;
  ASSERT_TRUE(first.IsActive());

  runner.InitialRotate(2.0f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(runner.rotateTweener.IsActive());
  const float start = Heading(SawOf(0));
  RunSeconds(0.5);  // a quarter turn at 2 s per turn, whatever the first period was
  const float turned = std::fmod(Heading(SawOf(0)) - start + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 90.0f, 6.0f);
}

TEST_F(PlayerGroupTest, ACarriedSawHasNoBodyOfItsOwnAndIsARunnersChild) {
  MakeGroup();
  auto* saw = dynamic_cast<PlayerSaw*>(&SawOf(0));
  ASSERT_NE(saw, nullptr);
  EXPECT_FALSE(saw->rb);
  EXPECT_EQ(saw->transform().parent(), &Runner(0)->transform());
  EXPECT_EQ(saw->platform->transform().parent(), &saw->transform());
}

}  // namespace
