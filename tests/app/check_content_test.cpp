#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "support/log_capture.h"
#include "support/temp_path.h"

namespace app {
namespace {

TEST(CheckContent, TheOptionTakesAnOptionalFolder) {
  std::ostringstream out;
  std::ostringstream err;
  auto bare = ParseCommandLine({"--check-content"}, out, err);
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(bare)) << err.str();
  EXPECT_TRUE(std::get<ProgramOptions>(bare).checkContent);
  EXPECT_TRUE(std::get<ProgramOptions>(bare).checkContentDir.empty());

  // The argument after the option becomes the folder, yet --headless behind it is still read as an
  // option of its own.
  auto withFolder = ParseCommandLine({"--check-content", "/some/content", "--headless"}, out, err);
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(withFolder)) << err.str();
  EXPECT_EQ(std::get<ProgramOptions>(withFolder).checkContentDir, "/some/content");
  EXPECT_TRUE(std::get<ProgramOptions>(withFolder).headless);
}

TEST(CheckContent, TheShippedContentPassesWithOneLine) {
  std::ostringstream out;
  EXPECT_EQ(CheckContentCommand(DefaultContentDir(), out), 0) << out.str();
  std::istringstream lines(out.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // Guards all.back() below, which is undefined on an empty vector.
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(all.back().starts_with("content OK: ")) << out.str();
  // Covers all lines but the last; writing i + 1 < size avoids subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < all.size(); ++i)
    EXPECT_TRUE(all[i].starts_with("warning: ")) << all[i];
}

TEST(CheckContent, BrokenContentListsEveryProblemAndExitsWithOne) {
  std::ostringstream out;
  EXPECT_EQ(CheckContentCommand(std::filesystem::path(SAWRUN_FIXTURE_DIR) / "broken_content", out),
            1);
  // The full text is compared, so wording and order both count. The second problem follows from
  // the first: Box fails to load, so the object that instances it is reported too, and checking
  // still goes on to that object's layer.
  EXPECT_EQ(
      out.str(),
      "templates/Box.json: /components/0/mesh: expected a PrimitiveMesh name (cube, cylinder, "
      "sphere, capsule, plane, quad) or number, got 3.5\n"
      "scenes/Main.json: /objects/0/instance: template 'Box' did not load (see its problems)\n"
      "scenes/Main.json: /objects/0/layer: unknown layer 'Ghost' (project.json names Default, "
      "PixelCube, Player)\n");
}

TEST(CheckContent, LevelsThatCouldNeverEndAreRefusedNamingEachFileAndField) {
  std::ostringstream out;
  EXPECT_EQ(CheckContentCommand(std::filesystem::path(SAWRUN_FIXTURE_DIR) / "endless_levels", out),
            1);
  EXPECT_EQ(out.str(),
            "data/levels.json: /resources/0/SceneName: scenes/Empty.json has no PlayerGroup: a "
            "level scene needs the runner group, a CameraManager that follows it and TouchEvents "
            "to steer it\n"
            "data/levels.json: /resources/1/PlacementList/0/wallNum: an add-runners gate adds one "
            "runner whatever its number, so it must be 1, not 3\n"
            "templates/Figure.json: /components/0/Cube: the BoxCollider of templates/Cube.json: "
            "each side of its size must be at most 2 cube sides, not [2147483648, "
            "2147483648, 2147483648]\n"
            "data/levels.json: /resources/1/PlacementList/1/pixel: template 'Figure' did not load "
            "(see its problems)\n"
            "scenes/Standing.json: /objects/0/components/0/MoveSpeed: the group's speed must be "
            "from 20 to 200 units per second, not 0\n");
}

TEST(CheckContent, AMissingFolderIsAProblemNamedByTheFolderNotACrash) {
  const std::filesystem::path plainFile =
      std::filesystem::path(SAWRUN_FIXTURE_DIR) / "broken_content" / "project.json";
  struct Case {
    std::filesystem::path folder;
    std::string says;
  };
  const Case cases[] = {
      {"/nonexistent/sawrun/content", "/nonexistent/sawrun/content: no such folder\n"},
      {plainFile, plainFile.string() + ": not a folder\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(CheckContentCommand(c.folder, out), 1);
    EXPECT_EQ(out.str(), c.says);
  }
}

bool HasControlBytes(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; });
}

TEST(CheckContent, ControlBytesOfTheContentAreShownAsQuestionMarks) {
  const auto dir = test_support::TempPath("check-content-control");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"layers": {"Player": 8}, "firstScene": "Main"})";
  // An escape that would clear the terminal and a bell.
  std::ofstream(dir / "scenes" / "Main.json")
      << R"({"objects": [{"name": "Box", "layer": "\u001b[2JGhost\u0007"}]})";
  std::ostringstream out;
  EXPECT_EQ(CheckContentCommand(dir, out), 1);
  EXPECT_FALSE(HasControlBytes(out.str())) << out.str();
  EXPECT_NE(out.str().find("'?[2JGhost?'"), std::string::npos) << out.str();
  std::filesystem::remove_all(dir);
}

TEST(CheckContent, TheGameRefusesToStartOnBrokenContent) {
  engine::LogCapture log;
  ProgramOptions options;
  options.headless = true;
  options.frames = 1;
  options.dataDir = std::filesystem::path();
  // The second argument puts the fixture in place of the default content folder.
  EXPECT_EQ(RunProgram(options, std::filesystem::path(SAWRUN_FIXTURE_DIR) / "broken_content"), 1);
  const auto errors = log.Lines(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(
      errors.front(),
      "templates/Box.json: /components/0/mesh: expected a PrimitiveMesh name (cube, cylinder, "
      "sphere, capsule, plane, quad) or number, got 3.5");
  // The summary comes after the problems, and its count of 3 matches the lines the command prints
  // for the same fixture.
  EXPECT_EQ(errors.back(),
            "the content has 3 problems (listed above); sawrun --check-content lists them again");
}

}  // namespace
}  // namespace app
