#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/camera_manager.h"

namespace {

using RunOutLabels = ShippedContentTest<>;

struct ScreenBox {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// Seen from the follow camera as the group crosses the finish line, at a small, a tall and a
// wide screen, no multiplier label of the run-out covers another one.
TEST_F(RunOutLabels, NoMultiplierLabelCoversAnotherFromTheFollowCameraAtTheFinish) {
  engine::Runtime runtime;
  std::shared_ptr<engine::Font> font = engine::Font::Default();
  ASSERT_TRUE(font);

  // The shipped camera's place behind the group, as it follows it.
  auto scene = store->LoadScene("Level01");
  ASSERT_TRUE(scene);
  CameraManager* manager = nullptr;
  for (engine::SceneObject* root : engine::InstantiateAll(*scene)) {
    if (!manager) manager = root->GetComponentInSubtree<CameraManager>();
  }
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->FollowTarget);
  engine::Transform& camera = manager->transform();
  const glm::vec3 behind = camera.position() - manager->FollowTarget->transform().position();

  engine::SceneObject* finish = engine::Instantiate(store->LoadTemplate("Finish"));
  ASSERT_NE(finish, nullptr);
  camera.SetPosition(finish->transform().position() + behind);
  std::vector<engine::TextRenderer*> labels;
  finish->GetComponentsInSubtree(labels);
  ASSERT_EQ(labels.size(), 10u);

  for (const glm::ivec2 size :
       {glm::ivec2(450, 800), glm::ivec2(1080, 2340), glm::ivec2(900, 1200)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    engine::Application::SetScreenSize(size);
    const engine::CameraProjection view = engine::CameraProjection::Of(*manager->cam, size);
    std::vector<ScreenBox> boxes;
    for (const engine::TextRenderer* label : labels) {
      const engine::TextBlock block =
          engine::LayoutText(*font, engine::DecodeUtf8(label->text), label->fontSize, 0.0f);
      const glm::vec2 half{block.width / 2.0f, block.height / 2.0f};
      ScreenBox box;
      for (const glm::vec2 corner :
           {-half, half, glm::vec2(-half.x, half.y), glm::vec2(half.x, -half.y)}) {
        const glm::vec3 world = label->transform().TransformPoint({corner, 0.0f});
        const glm::vec2 screen{view.WorldToScreenPoint(world)};
        box.min = glm::min(box.min, screen);
        box.max = glm::max(box.max, screen);
      }
      boxes.push_back(box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(boxes[i].Overlaps(boxes[j]))
            << labels[i]->text << " covers " << labels[j]->text;
      }
    }
  }
}

}  // namespace
