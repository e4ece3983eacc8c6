#include "engine/input/input_script.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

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
    EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(InputScript, AMissingFileIsReported) {
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/sawrun-input.txt", error));
  EXPECT_NE(error.find("/nonexistent/sawrun-input.txt"), std::string::npos);
}

}  // namespace
}  // namespace engine
