#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/file_size_limit.h"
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

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AutoplayProgram, TheLinesAndEventsOfAChosenLevelNameItAndStopAtTheLargestLevel) {
  const auto dir = test_support::TempPath("autoplay-largest-level");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 11;
  options.levels = 2;
  options.level = 2147483647;
  options.dataDir = dir;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgram(options), 0);
  const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_EQ(nlohmann::json::parse(line)["level"], 2147483647) << line;
  }
  std::istringstream events(ReadFile(dir / "analytics.jsonl"));
  int ends = 0;
  for (std::string event; std::getline(events, event);) {
    const std::string id = nlohmann::json::parse(event)["id"];
    EXPECT_TRUE(id.ends_with(":2147483647")) << id;
    ends += id.starts_with("GameWinLevel:") || id.starts_with("GameLoseLevel:");
  }
  EXPECT_EQ(ends, 2);
  std::filesystem::remove_all(dir);
}

TEST(AutoplayProgram, AnOutputThatCannotBeWrittenIsAUsageErrorBeforeAnythingIsWritten) {
  const auto dir = test_support::TempPath("autoplay-outputs");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::filesystem::path keptRecord = dir / "kept.txt";
  struct Case {
    std::filesystem::path record;  // empty: no --record
    std::filesystem::path report;  // empty: no --report
    std::string says;
    std::filesystem::path screenshot = {};  // empty: no --screenshot, headless
  };
  const Case cases[] = {
      {{}, dir / "missing" / "run.json", "--report: cannot write " + (dir / "missing").string()},
      {{}, dir, "--report: cannot write " + dir.string() + ": it is a folder"},
      // A folder that takes no new file, whoever runs the test.
      {{}, "/proc/sawrun-run.json", "--report: cannot write /proc/sawrun-run.json"},
      {keptRecord, dir / "missing" / "run.json", "--report: cannot write"},
      {keptRecord, keptRecord, "--report: cannot write " + keptRecord.string()},
      // Opening a FIFO without a reader would block for ever.
      {dir / "fifo", {}, "--record: cannot write " + (dir / "fifo").string()},
      {"/dev/full", {}, "--record: cannot write /dev/full: it is not a regular file"},
      {dir / "folder", {}, "--record: cannot write " + (dir / "folder").string()},
      {dir / "missing" / "pilot.txt", {}, "--record: cannot write"},
      // Refused before a window is asked for.
      {{}, {}, "--screenshot: cannot write " + (dir / "fifo").string(), dir / "fifo"},
      {{}, {}, "--screenshot: cannot write " + (dir / "folder").string(), dir / "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.string() + " " + c.report.string());
    std::ofstream(keptRecord) << "1 down 10 10\n";
    ProgramOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.dataDir = dir;
    if (!c.record.empty()) options.record = c.record;
    if (!c.report.empty()) options.report = c.report;
    if (!c.screenshot.empty()) {
      options.headless = false;
      options.frames = 1;
      options.screenshot = c.screenshot;
    }
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunProgram(options), kExitUsage);
    EXPECT_EQ(Lines(testing::internal::GetCapturedStdout()), std::vector<std::string>{});
    EXPECT_EQ(log.CountContaining(c.says), 1u);
    EXPECT_EQ(ReadFile(keptRecord), "1 down 10 10\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "GLOBAL.json"));
  }
  std::filesystem::remove_all(dir);
}

TEST(AutoplayProgram, AFailedWriteOfARecordingOrReportExitsWithOneAndKeepsTheOldFile) {
  const auto dir = test_support::TempPath("autoplay-full");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* option : {"--record", "--report"}) {
    SCOPED_TRACE(option);
    const std::filesystem::path file = dir / "out.txt";
    std::ofstream(file) << "old";
    ProgramOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.dataDir = std::filesystem::path();  // saves stay in memory: only the output is written
    (std::string(option) == "--record" ? options.record : options.report) = file;
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    {
      // As on a full disk: the file cannot grow past a few bytes.
      test_support::FileSizeLimit limit(16);
      ASSERT_TRUE(limit.Ok());
      EXPECT_EQ(RunProgram(options), 1);
    }
    // The captured standard output was cut short by the limit too, which leaves it failed.
    testing::internal::GetCapturedStdout();
    std::cout.clear();
    std::clearerr(stdout);
    EXPECT_EQ(log.CountContaining(std::string(option) + ": cannot write " + file.string()), 1u);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace app
