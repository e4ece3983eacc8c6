#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content_fixture.h"
#include "engine/assets/template.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine::testing {
namespace {

// The JSON blocks of the reference's "A complete example" section, in order.
std::vector<std::string> ExampleBlocks() {
  // If the file cannot be opened the text stays empty, the heading is not found and the list comes
  // back empty, which the count check in the test reports.
  std::ifstream file(std::string(SAWRUN_CONTENT_DIR) + "/../docs/content-format.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string doc = text.str();
  const size_t section = doc.find("## A complete example");
  std::vector<std::string> blocks;
  if (section == std::string::npos) return blocks;
  size_t at = section;
  while ((at = doc.find("```json\n", at)) != std::string::npos) {
    // 8 is the length of the opening fence with its line break: three backticks, four letters and
    // the newline.
    const size_t end = doc.find("```", at + 8);
    // Stops at a fence that is never closed, or once the next "## " heading lies before the block.
    // Without a later heading, find gives npos, the largest value, so the comparison is false and
    // the search goes on.
    if (end == std::string::npos || doc.find("\n## ", section + 1) < at) break;
    blocks.push_back(doc.substr(at + 8, end - at - 8));
    at = end + 3;
  }
  return blocks;
}

using DocsExample = ContentTest;

TEST_F(DocsExample, TheReferencesCompleteExampleLoadsAndWorks) {
  const std::vector<std::string> blocks = ExampleBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  ProjectSettings project = store->project();
  project.layerNames[5] = "UI";
  store->SetProject(project);
  files->Add("templates/Sign.json", blocks[0]);
  files->Add("scenes/Signs.json", blocks[1]);
  ASSERT_TRUE(store->LoadScene("Signs")) << ::testing::PrintToString(Errors());

  store->InstallSceneSource();
  ASSERT_TRUE(SceneManager::LoadScene("Signs"));
  runtime.Frame();
  const auto& roots = SceneManager::GetActiveScene().rootObjects();
  auto root = [&](const std::string& name) -> SceneObject* {
    for (SceneObject* object : roots) {
      if (object->name() == name) return object;
    }
    return nullptr;
  };
  ASSERT_NE(root("Right"), nullptr);
  EXPECT_EQ(root("Right")
                ->transform()
                .Find("Board")
                ->object()
                .GetComponent<MeshDrawer>()
                ->material.color(),
            Color32(0xFF, 0x40, 0x40).ToColor());
  EXPECT_EQ(root("Left")
                ->transform()
                .Find("Board")
                ->object()
                .GetComponent<MeshDrawer>()
                ->material.color(),
            Color32(0xFF, 0xE0, 0x8A).ToColor());
  auto* confetti = root("Confetti")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(confetti->isPlaying());
  root("Canvas")->transform().Find("Party")->object().GetComponent<Button>()->Click();
  EXPECT_TRUE(confetti->isPlaying());
}

}  // namespace
}  // namespace engine::testing
