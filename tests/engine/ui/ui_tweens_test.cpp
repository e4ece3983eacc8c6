#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/motion/ease.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

class UiTweens : public ::testing::Test {
 protected:
  // Runs whole frames at sixty per second; adding 0.5 before the cast rounds to the nearest frame,
  // so 0.3 gives 18.
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }
  Runtime runtime;
};

TEST_F(UiTweens, ImageColourReachesItsTarget) {
  auto* image = CreateSceneObject("image")->AddComponent<Image>();
  Tweens::GraphicColor(*image, Color(0.0f, 0.0f, 1.0f, 0.5f), 0.2f);
  RunSeconds(0.3);
  EXPECT_EQ(image->color, Color(0.0f, 0.0f, 1.0f, 0.5f));
}

TEST_F(UiTweens, CanvasAlphaFadesOutAndCompletes) {
  auto* group = CreateSceneObject("panel")->AddComponent<CanvasGroup>();
  bool completed = false;
  Tweens::CanvasAlpha(*group, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  RunSeconds(0.5);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
  EXPECT_FALSE(completed);
  RunSeconds(0.6);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace engine
