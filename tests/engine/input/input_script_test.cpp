/*
 * Checks the text format of input scripts and the loading of script files. Parse turns text into
 * events sorted by frame, and Load adds checks on the path, file type and size. Both return an
 * empty result on failure and put the reason into the error string, which names the source.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_path.h"

namespace engine {
namespace {

// The input mixes tabs, extra spaces, a Windows line end and comments, and its frames are out of
// order. The two events of frame 5 keep their order from the text, so sorting must be stable. A
// click at frame 9 becomes a down at 9 and an up at 10, which makes five events out of four lines.
// A missing finger means 0.
TEST(InputScript, ReadsKindsFingersAndCommentsAndSortsByFrame) {
  std::string error;
  const auto script = InputScript::Parse(
      "# frame kind x y [finger]\n"
      "\n"
      "  5 move 300 400.5   # drag\n"
      "3\tdown\t225\t400\n"
      "5 up 310 401 2\r\n"
      "9 click 10 20\n",
      "drag.txt", error);
  ASSERT_TRUE(script) << error;
  const std::vector<ScriptedPointerEvent> expected = {
      {3, {PointerPhase::Down, 0, {225, 400}}}, {5, {PointerPhase::Move, 0, {300, 400.5f}}},
      {5, {PointerPhase::Up, 2, {310, 401}}},   {9, {PointerPhase::Down, 0, {10, 20}}},
      {10, {PointerPhase::Up, 0, {10, 20}}},
  };
  ASSERT_EQ(script->events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(script->events[i].frame, expected[i].frame);
    EXPECT_EQ(script->events[i].event, expected[i].event);
  }
}

TEST(InputScript, ABadLineIsRefusedWithTheFileAndLineNamed) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"1 down 1", "expected 'frame kind x y [finger]'"},
      {"1 down 1 2 3 4", "expected 'frame kind x y [finger]'"},
      {"0 down 1 2", "the frame must be a whole number from 1"},
      {"x down 1 2", "the frame must be a whole number from 1"},
      {"2.5 down 1 2", "the frame must be a whole number from 1"},
      {"1 press 1 2", "unknown kind 'press'"},
      {"1 down a 2", "x and y must be numbers of pixels"},
      {"1 down 1 nan", "x and y must be numbers of pixels"},
      {"1 down 1 1e30", "x and y must be numbers of pixels"},
      {"1 down 1 2 -1", "the finger must be a whole number from 0 to 31"},
      {"1 down 1 2 32", "the finger must be a whole number from 0 to 31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::string text = std::string("# header\n1 down 5 5\n") + c.text + "\n";
    EXPECT_FALSE(InputScript::Parse(text, "bad.txt", error));
    // Finding the prefix at position 0 means that the message starts with it.
    EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// An error may end up on a terminal, where escape bytes would act as commands. The quoted part
// must therefore be cut short and stripped, even for a word of ten million letters.
TEST(InputScript, ABadLineIsQuotedShortAndWithoutControlBytes) {
  const std::string escape = "\x1b[2J\x1b]0;title\x07";
  const std::string cases[] = {
      escape + std::string(10'000'000, 'z') + " down 1 2",
      "1 " + escape + std::string(5'000, 'k') + " 1 2",
      "1 down " + escape,
  };
  for (const std::string& line : cases) {
    // The trace is cut as well, or a failure would print the whole line.
    SCOPED_TRACE(line.substr(0, 20));
    std::string error;
    EXPECT_FALSE(InputScript::Parse(line, "bad.txt", error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    // The cast matters where char is signed: a byte of 0x80 or more would compare as negative and
    // fail.
    for (const char c : error) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << error;
  }
}

TEST(InputScript, AByteOrderMarkAtTheStartIsSkipped) {
  std::string error;
  const auto script = InputScript::Parse(
      "\xEF\xBB\xBF"
      "2 down 1 2\n",
      "bom.txt", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->events.size(), 1u);
  EXPECT_EQ(script->events[0].frame, 2);

  // Only at the start: anywhere else it is a bad word.
  EXPECT_FALSE(
      InputScript::Parse("1 down 1 2\n\xEF\xBB\xBF"
                         "2 up 1 2\n",
                         "bom.txt", error));
}

TEST(InputScript, OnlyARegularFileWithinTheSizeLimitLoads) {
  const auto dir = test_support::TempPath("input-script-test");
  // Leftovers of an earlier run must go first, because mkfifo fails on an existing path.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opens
  // before checking the type could hang here.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A sparse file: past the limit without writing 16 MB.
  std::ofstream(dir / "huge.txt").close();
  // 16 shifted left by 20 is 16777216 bytes, and one more is the smallest size over the limit.
  std::filesystem::resize_file(dir / "huge.txt", (16u << 20) + 1);
  std::ofstream(dir / "fine.txt") << "1 down 1 2\n";

  struct Case {
    std::filesystem::path path;
    const char* why;  // empty: it loads
  };
  const Case cases[] = {
      {dir / "fine.txt", ""},
      {"/nonexistent/sawrun-input.txt", "does not exist"},
      {dir, "is not a regular file"},
      {dir / "fifo", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {dir / "huge.txt", "is larger than 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    const auto script = InputScript::Load(c.path.string(), error);
    if (*c.why == '\0') {
      EXPECT_TRUE(script) << error;
      continue;
    }
    EXPECT_FALSE(script);
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
