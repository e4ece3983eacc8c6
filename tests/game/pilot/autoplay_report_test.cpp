/*
 * Pins the JSON text that AutoplayReportJson makes from a list of level reports by parsing it back
 * and comparing it field by field. Level fills in a report from the values a test cares about, and
 * the expected totals are the sums of those values. An empty list is covered separately, since it
 * must still give a complete document.
 */
#include "game/pilot/autoplay_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

LevelReport Level(int32_t level, bool won, int32_t cubes, int32_t multiple, double reward,
                  double seconds, int frames) {
  LevelReport report;
  report.level = level;
  report.won = won;
  report.cubes = cubes;
  report.cubesTotal = 1000;
  report.multiple = multiple;
  report.reward = reward;
  // Runners and gates follow from `won`: a lost level has 0 runners and no gates, and its record
  // must still carry an empty array.
  report.runners = won ? 3 : 0;
  report.gameSeconds = seconds;
  report.frames = frames;
  report.gates = won ? std::vector<std::string>{"AddSawNumWall", "CutBladeNumWall"}
                     : std::vector<std::string>{};
  return report;
}

}  // namespace

TEST(AutoplayReport, HoldsARecordPerLevelInOrderAndTheirSums) {
  const nlohmann::json report = nlohmann::json::parse(AutoplayReportJson(
      {Level(4, true, 600, 6, 1200.0, 30.0004, 1800), Level(5, false, 90, 1, 0.0, 12.2506, 735)}));
  // An ASSERT, because the two elements are indexed below.
  ASSERT_EQ(report["levels"].size(), 2u);
  const nlohmann::json& win = report["levels"][0];
  EXPECT_EQ(win["level"], 4);
  EXPECT_EQ(win["result"], "win");
  EXPECT_EQ(win["cubes"], 600);
  EXPECT_EQ(win["cubesTotal"], 1000);
  EXPECT_EQ(win["multiple"], 6);
  EXPECT_EQ(win["reward"], 1200.0);
  EXPECT_EQ(win["runners"], 3);
  EXPECT_EQ(win["gameSeconds"], 30.0);
  EXPECT_EQ(win["frames"], 1800);
  EXPECT_EQ(win["gates"], nlohmann::json::array({"AddSawNumWall", "CutBladeNumWall"}));
  const nlohmann::json& loss = report["levels"][1];
  EXPECT_EQ(loss["level"], 5);
  EXPECT_EQ(loss["result"], "lose");
  // Seconds are written to three decimals: 12.2506 becomes 12.251, and 30.0004 above becomes 30.0.
  EXPECT_EQ(loss["gameSeconds"], 12.251);
  EXPECT_EQ(loss["gates"], nlohmann::json::array());

  const nlohmann::json& totals = report["totals"];
  EXPECT_EQ(totals["levels"], 2);
  EXPECT_EQ(totals["wins"], 1);
  EXPECT_EQ(totals["losses"], 1);
  EXPECT_EQ(totals["cubes"], 690);
  EXPECT_EQ(totals["cubesTotal"], 2000);
  EXPECT_EQ(totals["reward"], 1200.0);
  // The sum of the rounded seconds, as the records show them.
  EXPECT_EQ(totals["gameSeconds"], 42.251);
  EXPECT_EQ(totals["frames"], 2535);
}

TEST(AutoplayReport, OfNoLevelsHasAnEmptyListAndZeroTotals) {
  const nlohmann::json report = nlohmann::json::parse(AutoplayReportJson({}));
  EXPECT_EQ(report["levels"], nlohmann::json::array());
  for (const char* field :
       {"levels", "wins", "losses", "cubes", "cubesTotal", "reward", "gameSeconds", "frames"}) {
    // Numbers compare by value here, so 0 also matches a total written as 0.0.
    EXPECT_EQ(report["totals"][field], 0) << field;
  }
}
