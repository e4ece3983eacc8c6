/*
 * Plays the shipped levels through RunProgram without a window and judges the runs by the JSON
 * lines they print and the save they leave. One test runs the pilot twice and then replays its
 * recorded input, expecting the same lines each time. The other points the report at unwritable
 * paths and expects a refusal before play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/log_capture.h"
#include "support/temp_path.h"

namespace app {
namespace {

// Keeps only lines that open a JSON object, so other output on the captured stream does not
// disturb the comparisons.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("{")) lines.push_back(line);
  }
  return lines;
}

// The shipped levels, or none when one of them has no finish to win at.
int ShippedLevelsWithFinish() {
  std::ifstream in(std::filesystem::path(SAWRUN_CONTENT_DIR) / "data" / "levels.json");
  const nlohmann::json levels = nlohmann::json::parse(in)["resources"];
  for (const auto& level : levels) {
    bool finish = false;
    for (const auto& piece : level["PlacementList"]) finish = finish || piece["type"] == "EndPoint";
    // One level without an EndPoint makes the whole count 0, which the caller takes as a reason to
    // skip.
    if (!finish) return 0;
  }
  return static_cast<int>(levels.size());
}

std::string Autoplay(const std::filesystem::path& dir, std::vector<std::string> extra) {
  ProgramOptions options;
  options.headless = true;
  options.seed = 11;
  options.dataDir = dir;
  options.levels = ShippedLevelsWithFinish();
  // "input" is a marker, not a program option: it selects replaying pilot.txt, while its absence
  // lets the pilot play and record that file.
  if (std::find(extra.begin(), extra.end(), "input") != extra.end()) {
    options.inputScript = dir / "pilot.txt";
  } else {
    options.autoplay = true;
    options.record = dir / "pilot.txt";
  }
  // Drops the previous run's save so that every run starts from the same progress and money; a
  // file that is not there is no error.
  std::filesystem::remove(dir / "GLOBAL.json");
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgram(options), 0);
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(AutoplayProgram, ThePilotWinsEveryShippedLevelAlikeEachRunAndItsRecordingReplays) {
  const int levels = ShippedLevelsWithFinish();
  if (levels == 0) GTEST_SKIP() << "a shipped level has no finish yet";
  const auto dir = test_support::TempPath("autoplay-program");
  std::filesystem::create_directories(dir);
  const std::vector<std::string> first = Lines(Autoplay(dir, {}));
  ASSERT_EQ(first.size(), static_cast<size_t>(levels));
  for (const std::string& line : first)
    EXPECT_NE(line.find("\"result\":\"win\""), std::string::npos) << line;
  // The last level's reward is paid before its line is printed, and the quit saves it.
  std::ifstream saved(dir / "GLOBAL.json");
  // With exceptions off, unreadable JSON gives a discarded value, which the next line turns into a
  // test failure.
  const nlohmann::json record = nlohmann::json::parse(saved, nullptr, false);
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record["PlayerData"]["Money"], nlohmann::json::parse(first.back())["money"]);
  // Each win moves the saved level on by one, so a fresh save ends at the number of levels played.
  EXPECT_EQ(record["PlayerData"]["Level"], levels);
  EXPECT_EQ(Lines(Autoplay(dir, {})), first);
  // Replays the recording written by the second run, which replaced the first one's.
  EXPECT_EQ(Lines(Autoplay(dir, {"input"})), first);
}

TEST(AutoplayProgram, AReportThatCannotBeWrittenIsAUsageErrorBeforeAnyLevelRuns) {
  const auto dir = test_support::TempPath("autoplay-report");
  std::filesystem::create_directories(dir);
  // Two ways to be unwritable: a file in a folder that does not exist, and a path that is itself a
  // folder.
  for (const std::filesystem::path& report : {dir / "missing" / "run.json", dir}) {
    SCOPED_TRACE(report.string());
    ProgramOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.dataDir = dir;
    options.report = report;
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunProgram(options), kExitUsage);
    EXPECT_EQ(Lines(testing::internal::GetCapturedStdout()), std::vector<std::string>{});
    EXPECT_EQ(log.CountContaining("--report: cannot write " + report.string()), 1u);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace app
