#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace app {
namespace {

// The variant holds options when the program should run, or an int when it should exit at once
// with that code.
struct Outcome {
  std::variant<ProgramOptions, int> result;
  std::string out;
  std::string err;
};

// The streams are local, so their text is copied out as strings before they go away.
Outcome Parse(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  auto result = ParseCommandLine(args, out, err);
  return {std::move(result), out.str(), err.str()};
}

TEST(CommandLine, ReadsEveryOption) {
  const Outcome o = Parse({"--headless", "--frames", "120", "--scene", "TimerDemo", "--size",
                           "720x1280", "--data-dir", "/tmp/saves", "--seed", "7", "--social-fail"});
  // ASSERT rather than EXPECT: std::get on the wrong alternative would throw, so the test stops
  // here and shows the parser's error text instead.
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(o.result)) << o.err;
  // A reference into o, which therefore has to stay alive for the checks below.
  const auto& options = std::get<ProgramOptions>(o.result);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.scene, "TimerDemo");
  EXPECT_EQ(options.size, glm::ivec2(720, 1280));
  EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/saves"));
  EXPECT_EQ(options.seed, 7u);
  EXPECT_TRUE(options.socialFail);
}

TEST(CommandLine, ReadsTheScreenshotAndInputScriptFiles) {
  const Outcome o = Parse(
      {"--frames", "10", "--screenshot", "/tmp/last.png", "--input", "drag.txt", "--level", "4"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(o.result)) << o.err;
  const auto& options = std::get<ProgramOptions>(o.result);
  EXPECT_EQ(options.screenshot, std::filesystem::path("/tmp/last.png"));
  EXPECT_EQ(options.inputScript, std::filesystem::path("drag.txt"));
  EXPECT_EQ(options.level, 4);

  // An input script is accepted without a window, unlike a screenshot, which the error table below
  // pairs with --headless as a refusal.
  const Outcome headless = Parse({"--headless", "--input", "drag.txt"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(headless.result)) << headless.err;
}

TEST(CommandLine, DefaultsWithoutOptions) {
  const Outcome o = Parse({});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(o.result));
  const auto& options = std::get<ProgramOptions>(o.result);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.frames);
  EXPECT_EQ(options.size, glm::ivec2(450, 800));
  EXPECT_FALSE(options.dataDir);
  EXPECT_FALSE(options.seed);
  EXPECT_FALSE(options.screenshot);
  EXPECT_FALSE(options.inputScript);
  // Unset is not the same as 0, because level 0 can be asked for and then overrides the saved one.
  EXPECT_FALSE(options.level);
}

TEST(CommandLine, UsageErrorsExitWithTwoAndSayWhatIsExpected) {
  struct Case {
    std::vector<std::string> args;
    const char* says;  // part of the message
  };
  const char* kFrames = "--frames: expected a whole number of frames, 0 or more";
  const char* kSize = "--size: expected WxH with sides from 1 to 8192 (the largest is 8192x8192)";
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "-1"}, kFrames},
      {{"--frames", "many"}, kFrames},
      {{"--frames", "0x10"}, kFrames},
      {{"--frames", "1e400"}, kFrames},
      {{"--frames", "+5"}, kFrames},
      {{"--frames", "2147483648"}, "--frames: at most 2147483647 frames"},
      {{"--size", "450"}, kSize},
      {{"--size", "0x800"}, kSize},
      {{"--size", "450x800x2"}, kSize},
      {{"--size", "axb"}, kSize},
      {{"--size", "0x10x0x10"}, kSize},
      {{"--size", "8193x800"}, kSize},
      {{"--size", "16384x16384"}, kSize},
      {{"--seed", "-3"}, "--seed: expected a whole number from 0 to 4294967295"},
      {{"--seed", "0x10"}, "--seed: expected a whole number from 0 to 4294967295"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--scene"}, "--scene"},
      {{"--scene", ""}, "--scene: must not be empty"},
      {{"stray"}, "stray"},
      {{"--screenshot", ""}, "--screenshot"},
      {{"--headless", "--screenshot", "a.png"}, "needs a window"},
      {{"--input", ""}, "--input"},
      {{"--input"}, "--input"},
      {{"--level", "-1"}, "--level: expected a level number"},
      {{"--level", "first"}, "--level: expected a level number"},
      {{"--level", "0x10"}, "--level: expected a level number"},
      {{"--level"}, "--level"},
      {{"--saw", "-1"}, "--saw: expected a saw model number"},
      {{"--saw", "Storm"}, "--saw: expected a saw model number"},
      {{"--saw"}, "--saw"},
      {{"--levels", "0"}, "--levels: expected a whole number of levels, 1 or more"},
      {{"--levels", "two"}, "--levels"},
      {{"--autoplay", "--aim", "11"}, "--aim: expected a whole number of tenths from 0 to 10"},
      {{"--aim", "5"}, "--aim: needs --autoplay"},
      {{"--record", "pilot.txt"}, "--record: needs --autoplay"},
      {{"--autoplay", "--record", ""}, "--record: must not be empty"},
      {{"--report", "run.json"}, "--report: needs --autoplay"},
      {{"--autoplay", "--report", ""}, "--report: must not be empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<int>(o.result));
    EXPECT_EQ(std::get<int>(o.result), kExitUsage);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_LT(o.err.size(), 200u) << o.err;
  }
}

TEST(CommandLine, AutoplayTakesItsLevelsAimRecordingAndReport) {
  const Outcome o = Parse({"--autoplay", "--levels", "3", "--aim", "10", "--record", "run.txt",
                           "--level", "2", "--report", "run.json", "--saw", "3"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(o.result)) << o.err;
  const auto& options = std::get<ProgramOptions>(o.result);
  EXPECT_TRUE(options.autoplay);
  EXPECT_EQ(options.levels, 3);
  EXPECT_EQ(options.aim, 10);
  EXPECT_EQ(options.record, std::filesystem::path("run.txt"));
  EXPECT_EQ(options.report, std::filesystem::path("run.json"));
  EXPECT_EQ(options.level, 2);
  EXPECT_EQ(options.saw, 3);
}

// The accepted side of the limits: 0 frames, a size with both the largest and the smallest side,
// and 4294967295, which is 2^32 - 1 and needs all 32 bits of an unsigned seed.
TEST(CommandLine, TakesTheEdgesOfEachRange) {
  const Outcome o = Parse({"--frames", "0", "--size", "8192x1", "--seed", "4294967295"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(o.result)) << o.err;
  const auto& options = std::get<ProgramOptions>(o.result);
  EXPECT_EQ(options.frames, 0);
  EXPECT_EQ(options.size, glm::ivec2(8192, 1));
  EXPECT_EQ(options.seed, 4294967295u);
}

// The options of the README's synopsis, each with the value it takes ("--frames N",
// "--check-content [DIR]", "--headless").
std::vector<std::string> ReadmeSynopsis() {
  std::ifstream in(std::filesystem::path(SAWRUN_CONTENT_DIR) / ".." / "README.md");
  const std::string readme(std::istreambuf_iterator<char>(in), {});
  const size_t start = readme.find("    sawrun [");
  const size_t end = readme.find("\n\n", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  const std::string synopsis = readme.substr(start, end - start);
  const std::regex option(R"(--[a-z-]+( [A-Z][A-Za-z]*| \[[A-Z][A-Za-z]*\])?)");
  std::vector<std::string> options;
  for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option);
       it != std::sregex_iterator(); ++it) {
    options.push_back(it->str());
  }
  return options;
}

TEST(CommandLine, HelpShowsEveryOptionWithTheValueTheReadmeGivesIt) {
  const Outcome help = Parse({"--help"});
  const std::vector<std::string> options = ReadmeSynopsis();
  ASSERT_GT(options.size(), 10u);
  for (const std::string& option : options) {
    EXPECT_NE(help.out.find(option + "  "), std::string::npos) << option << "\n" << help.out;
  }
  EXPECT_EQ(help.out.find("TEXT"), std::string::npos) << help.out;
  const size_t screenshot = help.out.find("--screenshot FILE");
  ASSERT_NE(screenshot, std::string::npos);
  const std::string line =
      help.out.substr(screenshot, help.out.find('\n', screenshot) - screenshot);
  EXPECT_NE(line.find("With --frames N"), std::string::npos) << line;
}

// Both end the program through the int alternative, but with 0 and with their text on the normal
// output, not the error stream.
TEST(CommandLine, HelpAndVersionExitWithZero) {
  const Outcome help = Parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<int>(help.result));
  EXPECT_EQ(std::get<int>(help.result), 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);

  const Outcome version = Parse({"--version"});
  ASSERT_TRUE(std::holds_alternative<int>(version.result));
  EXPECT_EQ(std::get<int>(version.result), 0);
  // Only a dot is looked for, so a new version number does not break the test.
  EXPECT_NE(version.out.find('.'), std::string::npos);
}

}  // namespace
}  // namespace app
