// The pilot plays the shipped levels through the program's --report path and proves them
// winnable: every level with one of three seeds, every win multiplier on some level when aimed
// at, and every gate kind on the way. Each case is its own test, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "game/pilot/gate_kind.h"
#include "support/temp_path.h"

namespace app {
namespace {

int ShippedLevelCount() {
  std::ifstream in(std::filesystem::path(SAWRUN_CONTENT_DIR) / "data" / "levels.json");
  return static_cast<int>(nlohmann::json::parse(in)["resources"].size());
}

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (int level = 0; level < ShippedLevelCount(); ++level) levels.push_back(level);
  return levels;
}

struct Play {
  std::optional<int32_t> from;  // the level to start at; none: the first, as saved
  int levels = 1;
  uint32_t seed = 1;
  std::optional<int> aim;
};

struct Played {
  nlohmann::json report;
  std::string out;  // standard output: the JSON lines
};

// One autoplay run in a data folder of its own; the report it wrote.
Played Autoplay(const std::string& name, const Play& play) {
  // Named for the test, so that the cases ctest runs side by side keep apart.
  const auto dir = test_support::TempPath("pilot-proof-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = dir;
  options.level = play.from;
  options.levels = play.levels;
  options.seed = play.seed;
  options.aim = play.aim;
  options.report = dir / "report.json";
  testing::internal::CaptureStdout();
  const int code = RunProgram(options);
  Played played;
  played.out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << name;
  std::ifstream in(*options.report);
  played.report = nlohmann::json::parse(in, nullptr, false);
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(played.report.is_discarded()) << name;
  return played;
}

std::string Summary(const nlohmann::json& record) {
  return "level " + record["level"].dump() + ": " + record["result"].get<std::string>() + " x" +
         record["multiple"].dump();
}

class ShippedLevel : public testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByThePilotWithOneOfThreeSeeds) {
  const int level = GetParam();
  std::vector<std::string> outcomes;
  bool won = false;
  for (const uint32_t seed : {1u, 2u, 3u}) {
    const Played played = Autoplay("level" + std::to_string(level),
                                   {.from = level, .levels = 1, .seed = seed, .aim = {}});
    const nlohmann::json& records = played.report["levels"];
    ASSERT_EQ(records.size(), 1u) << played.out;
    EXPECT_EQ(records[0]["level"], level);
    won = won || records[0]["result"] == "win";
    outcomes.push_back("seed " + std::to_string(seed) + ", " + Summary(records[0]));
  }
  EXPECT_TRUE(won) << testing::PrintToString(outcomes);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, testing::ValuesIn(ShippedLevels()));

class PilotAim : public testing::TestWithParam<int> {};

// Levels are played one by one from the first, up to the first that is won at the aim.
TEST_P(PilotAim, WinsSomeShippedLevelWithTheAimedMultiplier) {
  const int aim = GetParam();
  std::vector<std::string> outcomes;
  for (int level = 0; level < ShippedLevelCount(); ++level) {
    const Played played =
        Autoplay("aim" + std::to_string(aim), {.from = level, .levels = 1, .seed = 1, .aim = aim});
    const nlohmann::json& records = played.report["levels"];
    ASSERT_EQ(records.size(), 1u) << played.out;
    if (records[0]["result"] == "win" && records[0]["multiple"] == aim) return;
    outcomes.push_back(Summary(records[0]));
  }
  ADD_FAILURE() << "no shipped level won with x" << aim << ": " << testing::PrintToString(outcomes);
}

INSTANTIATE_TEST_SUITE_P(EveryMultiplier, PilotAim, testing::Range(1, 11));

TEST(ShippedLevels, OneRunReportsEveryLevelAsItsLinesSayIt) {
  const int count = ShippedLevelCount();
  const Played played = Autoplay("all", {.from = {}, .levels = count, .seed = 1, .aim = {}});
  const nlohmann::json& records = played.report["levels"];
  ASSERT_EQ(records.size(), static_cast<size_t>(count));

  std::vector<nlohmann::json> lines;
  std::istringstream out(played.out);
  for (std::string line; std::getline(out, line);) {
    if (line.starts_with("{")) lines.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(lines.size(), records.size());

  std::ifstream sawsIn(std::filesystem::path(SAWRUN_CONTENT_DIR) / "data" / "saws.json");
  const nlohmann::json saws = nlohmann::json::parse(sawsIn)["resources"];
  int64_t cubes = 0;
  int64_t frames = 0;
  double reward = 0.0;
  int wins = 0;
  int bought = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const nlohmann::json& record = records[i];
    SCOPED_TRACE(Summary(record));
    for (const char* field :
         {"level", "result", "cubes", "cubesTotal", "multiple", "frames", "gameSeconds"}) {
      EXPECT_EQ(record[field], lines[i][field]) << field;
    }
    const bool won = record["result"] == "win";
    EXPECT_EQ(record["reward"].get<double>(), won ? 200.0 * record["multiple"].get<int>() : 0.0);
    if (won) {
      EXPECT_GT(record["runners"].get<int>(), 0);
    }
    // The pilot buys with the money it has, so a bought saw is paid at its catalogue price.
    const int saw = record["saw"].get<int>();
    ASSERT_LT(saw, static_cast<int>(saws.size()));
    EXPECT_EQ(record["pricePaid"], saw == 0 ? 0 : saws[saw].value("Price", 100));
    bought += saw == 0 ? 0 : 1;
    cubes += record["cubes"].get<int64_t>();
    frames += record["frames"].get<int64_t>();
    reward += record["reward"].get<double>();
    wins += won ? 1 : 0;
  }
  EXPECT_GT(bought, 0) << "the pilot never bought a saw";
  const nlohmann::json& totals = played.report["totals"];
  EXPECT_EQ(totals["levels"], count);
  EXPECT_EQ(totals["wins"], wins);
  EXPECT_EQ(totals["losses"], count - wins);
  EXPECT_EQ(totals["cubes"], cubes);
  EXPECT_EQ(totals["frames"], frames);
  EXPECT_EQ(totals["reward"], reward);
}

// Shopping, the pilot soon carries a saw that no saw gate betters; aiming, it keeps the first.
TEST(ShippedLevels, EveryGateKindIsTakenInTheRunsWithAndWithoutAnAim) {
  const int count = ShippedLevelCount();
  std::set<std::string> taken;
  for (const std::optional<int> aim : {std::optional<int>{}, std::optional<int>{10}}) {
    const Played played =
        Autoplay(aim ? "gates-aim" : "gates", {.from = {}, .levels = count, .seed = 1, .aim = aim});
    for (const auto& record : played.report["levels"]) {
      for (const auto& gate : record["gates"]) taken.insert(gate.get<std::string>());
    }
  }
  for (const std::string_view kind : GateKinds()) {
    EXPECT_TRUE(taken.contains(std::string(kind))) << kind << " was never taken";
  }
}

}  // namespace
}  // namespace app
