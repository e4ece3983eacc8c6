/*
 * Feeds runner-group templates with one wrong or missing setting each to the asset store and
 * checks that loading fails with a problem line naming both the file and the cause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/player_group.h"

namespace {

class PlayerGroupContent : public GameContentTest {};

// Each broken group names its field; the runner template without a Player is refused too.
TEST_F(PlayerGroupContent, ABrokenGroupIsRefusedNamingTheField) {
  // Figure loads but has no components, so the cases pointing at it fail on the group's own rules
  // and not on a missing template.
  files->Add("templates/Figure.json", R"({"components": []})");
  struct Case {
    const char* fields;
    const char* problem;
  };
  const Case cases[] = {
      {R"("X_Left": 30, "X_Right": -30, "PlayerTemplate": {"template": "Figure"})", "/X_Left"},
      {R"("MoveSpeed": -1)", "/MoveSpeed"},
      {R"("X_Left": -30)", "/PlayerTemplate"},
      {R"("PlayerTemplate": {"template": "Figure"})", "has no Player"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Each case gets its own file name, and the match below needs that name, so a problem reported
    // for another case cannot satisfy this one.
    const std::string name = "Group" + std::to_string(n++);
    files->Add("templates/" + name + ".json",
               std::string(R"({"components": [{"type": "PlayerGroup", )") + c.fields + "}]}");
    EXPECT_EQ(store->LoadTemplate(name), nullptr);
    const std::vector<std::string> problems = Problems();
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
      return line.find(name + ".json") != std::string::npos &&
             line.find(c.problem) != std::string::npos;
    });
    EXPECT_TRUE(named) << ::testing::PrintToString(problems);
  }
}

}  // namespace
