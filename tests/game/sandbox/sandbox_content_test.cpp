#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_content_fixture.h"

namespace {

using SandboxContent = GameContentTest;

// One scene per case: a spawner or a manager with one thing wrong (or nothing), beside a free
// saw template, a plain object that is no saw, and a spawn point.
TEST_F(SandboxContent, SpawnersAndTheManagerNameWhatTheyLack) {
  struct Case {
    const char* component;
    std::string problem;  // empty when the scene loads
  };
  const Case cases[] = {
      {R"({"type": "SawManager", "SawTemplate": {"template": "Free"}, "PointList": [{"ref": "P"}]})",
       ""},
      {R"({"type": "SawManager", "PointList": [{"ref": "P"}]})",
       "/objects/0/components/0/SawTemplate: a spawner needs the free saw it puts "
       "out"},
      {R"({"type": "SawGroup", "SawTemplate": {"template": "Free"}})",
       "/objects/0/components/0/PointList: a spawner needs at least one spawn "
       "point"},
      {R"({"type": "SawGroup", "SawTemplate": {"template": "Plain"}, "PointList": [{"ref": "P"}]})",
       "/objects/0/components/0/SawTemplate: template 'Plain' needs a Saw and a "
       "RigidBody on its root object to fly free"},
      {R"({"type": "PinBallManager", "m_SawConfig": null})",
       "/objects/0/components/0/m_SawConfig: the sandbox's spawners need its saw "
       "catalogue"},
  };
  files->Add("templates/Free.json", R"({"components": [{"type": "Saw"}, {"type": "RigidBody"}]})");
  files->Add("templates/Plain.json", R"({"components": [{"type": "Saw"}]})");
  files->Add("scenes/demo01.json", R"({"objects": []})");
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::string name = "S" + std::to_string(index++);
    files->Add("scenes/" + name + ".json",
               std::string(R"({"objects": [{"name": "Spawner", "components": [)") + c.component +
                   R"(]}, {"name": "P"}]})");
    const size_t earlier = Problems().size();
    const bool loaded = static_cast<bool>(store->LoadScene(name));
    std::vector<std::string> problems = Problems();
    problems.erase(problems.begin(), problems.begin() + static_cast<long>(earlier));
    if (c.problem.empty()) {
      EXPECT_TRUE(loaded) << ::testing::PrintToString(problems);
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(problems, std::vector<std::string>{"scenes/" + name + ".json: " + c.problem});
  }
}

TEST_F(SandboxContent, TheManagerNeedsTheSceneItLoads) {
  // The catalogue has a model with a platform and a blade, which leaves the absent demo01 as the
  // one thing to report.
  files->Add("data/saws.json",
             R"({"type": "SawConfig", "resources": [{"Platform": {"template": "T"},
    "BladeList": [{"template": "T"}]}]})");
  files->Add("templates/T.json", R"({})");
  files->Add("scenes/Start.json", R"({"objects": [{"components": [
    {"type": "PinBallManager", "m_SawConfig": {"data": "saws"}}]}]})");
  EXPECT_FALSE(store->LoadScene("Start"));
  EXPECT_EQ(Problems(), std::vector<std::string>{
                            "scenes/Start.json: /objects/0/components/0: the sandbox loads the "
                            "scene demo01: there is no scenes/demo01.json"});
}

}  // namespace
