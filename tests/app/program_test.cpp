#include "app/program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/temp_path.h"

namespace app {
namespace {

size_t GameManagerModels() {
  std::ifstream in(std::filesystem::path(SAWRUN_CONTENT_DIR) / "data" / "saws.json");
  return nlohmann::json::parse(in)["resources"].size();
}

// Globals, because the probe lives inside the program's scene and the test reads the results after
// RunProgram has returned.
int g_framesSeen = 0;
bool g_quitSeen = false;

struct QuitProbe : engine::Switchable {
  void Update() override { g_framesSeen = engine::Time::frameCount(); }
  void OnQuit() override { g_quitSeen = true; }
};

TEST(Program, AFramesRunEndsThroughTheQuitPath) {
  engine::SceneManager::RegisterScene("QuitProbeScene", [](engine::Scene&) {
    engine::CreateSceneObject("probe")->AddComponent<QuitProbe>();
  });
  const auto dataDir = test_support::TempPath("program-test");
  std::filesystem::remove_all(dataDir);
  ProgramOptions options;
  options.headless = true;
  options.frames = 30;
  options.scene = "QuitProbeScene";
  options.dataDir = dataDir;
  EXPECT_EQ(RunProgram(options), 0);
  EXPECT_EQ(g_framesSeen, 30);
  EXPECT_TRUE(g_quitSeen);
  engine::SceneManager::UnregisterScene("QuitProbeScene");
  std::filesystem::remove_all(dataDir);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Program, AFramesRunOfTheMainSceneSavesTheRecordAsItEndsAndLevelLeavesTheSavedLevel) {
  const auto dataDir = test_support::TempPath("program-level-test");
  struct Case {
    std::optional<int32_t> level;
    const char* startEvent;
  };
  // With no level given, play starts at the saved 5; an explicit 0 starts at 0, while the save
  // must still say 5 afterwards.
  for (const Case& c : {Case{std::nullopt, "GameStartLevel:5"}, Case{0, "GameStartLevel:0"}}) {
    SCOPED_TRACE(c.startEvent);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // The temporary stream closes at the end of this statement, so the save is complete on disk
    // before the program reads it.
    std::ofstream(dataDir / "GLOBAL.json") << R"({"PlayerData": {"Level": 5, "Money": 7}})";
    ProgramOptions options;
    options.headless = true;
    options.frames = 3;
    options.scene = "Main";
    options.dataDir = dataDir;
    options.level = c.level;
    EXPECT_EQ(RunProgram(options), 0);
    const std::string saved = ReadFile(dataDir / "GLOBAL.json");
    EXPECT_NE(saved.find("\"Level\": 5"), std::string::npos) << saved;
    // Rewritten by the quit-time save: the store writes every field.
    EXPECT_NE(saved.find("\"Music\": true"), std::string::npos) << saved;
    EXPECT_NE(ReadFile(dataDir / "analytics.jsonl").find(c.startEvent), std::string::npos);
  }
  std::filesystem::remove_all(dataDir);
}

TEST(Program, ARunWhoseSaveFailsAsItEndsSaysSoAndExitsWithOne) {
  const auto dir = test_support::TempPath("program-unsaved-test");
  struct Case {
    const char* name;
    bool autoplay;        // else a --frames run of the main scene
    bool belowPlainFile;  // else a data folder on a full disk
  };
  const Case cases[] = {{"frames, no folder to be had", false, true},
                        {"frames, full disk", false, false},
                        {"autoplay, no folder to be had", true, true},
                        {"autoplay, full disk", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "plain-file") << "x";
    ProgramOptions options;
    options.headless = true;
    options.dataDir = c.belowPlainFile ? dir / "plain-file" / "data" : dir;
    if (c.autoplay) {
      options.autoplay = true;
      options.levels = 1;
    } else {
      options.frames = 3;
      options.scene = "Main";
    }
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    {
      std::optional<test_support::FileSizeLimit> fullDisk;
      if (!c.belowPlainFile) {
        ASSERT_TRUE(fullDisk.emplace(16).Ok());
      }
      EXPECT_EQ(RunProgram(options), 1);
    }
    // The captured output may be cut short by the limit, which leaves it failed.
    testing::internal::GetCapturedStdout();
    std::cout.clear();
    std::clearerr(stdout);
    EXPECT_GE(log.CountContaining("this run's progress was not saved"), 1u);
    // The save after the win's Collect fails mid-run and keeps the record in memory; only the
    // one as the run ends may say that the progress is lost.
    EXPECT_EQ(log.CountContaining("kept in memory"), c.autoplay ? 1u : 0u);
  }
  std::filesystem::remove_all(dir);
}

TEST(Program, AnUnknownSceneFailsWithoutRunningAndIsNamedPrintably) {
  struct Case {
    const char* scene;
    const char* shown;
  };
  // The second would clear the terminal and ring its bell if it were echoed as it is.
  for (const Case& c :
       {Case{"NoSuchScene", "'NoSuchScene'"}, Case{"\x1b[2JNoSuch\a", "'?[2JNoSuch?'"}}) {
    SCOPED_TRACE(c.shown);
    ProgramOptions options;
    options.headless = true;
    options.frames = 1;
    options.scene = c.scene;
    options.dataDir = std::filesystem::path();
    engine::LogCapture log;
    EXPECT_EQ(RunProgram(options), 1);
    EXPECT_GE(log.CountContaining(c.shown), 1u);
    for (const std::string& line : log.Lines()) {
      for (const char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
    }
  }
}

TEST(Program, ABadInputScriptIsAUsageErrorBeforeAnythingRuns) {
  const auto dir = test_support::TempPath("program-input-test");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The enclosing block closes the stream, which flushes the script before the runs below open
    // it.
    std::ofstream script(dir / "bad.txt");
    // The fault is on the second line, so reading has to go past the first to find it.
    script << "1 down 10 10\n2 wiggle 10 10\n";
  }
  ProgramOptions options;
  options.headless = true;
  options.frames = 1;
  // A scene that would fail with 1 by itself, so getting kExitUsage shows that the script was
  // checked first.
  options.scene = "NoSuchScene";
  options.dataDir = std::filesystem::path();
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A FIFO without a writer would block the run for ever if it were opened.
  for (const char* name : {"bad.txt", "missing.txt", "fifo", "."}) {
    SCOPED_TRACE(name);
    // The name "." makes this the folder itself, which exists but is no script.
    options.inputScript = dir / name;
    EXPECT_EQ(RunProgram(options), kExitUsage);
  }
  std::filesystem::remove_all(dir);
}

TEST(Program, ASawBeyondTheCatalogueIsAUsageErrorBeforeAnythingRuns) {
  const auto dir = test_support::TempPath("program-saw-test");
  std::filesystem::remove_all(dir);
  ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.levels = 1;
  options.dataDir = dir;
  options.saw = static_cast<int32_t>(GameManagerModels());
  EXPECT_EQ(RunProgram(options), kExitUsage);
  EXPECT_FALSE(std::filesystem::exists(dir / "GLOBAL.json")) << "nothing ran";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
