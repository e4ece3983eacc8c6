#include "engine/render/render_tweens.h"

#include <gtest/gtest.h>

#include "engine/motion/ease.h"
#include "engine/render/mesh_drawer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class MaterialColorTween : public ::testing::Test {
 protected:
  void RunSeconds(double seconds) {
    // Frames last 1/60 s, so 0.25 seconds is 15 of them; the half rounds the count.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }
  Runtime runtime;
};

TEST_F(MaterialColorTween, TweensTheNamedPropertyAndLeavesTheOthers) {
  auto* renderer = CreateSceneObject("cube")->AddComponent<MeshDrawer>();
  renderer->material.SetColor("_SColor", Color::Black());
  Tweens::MaterialColor(*renderer, renderer->material, Color(1.0f, 0.5f, 0.0f, 1.0f), 0.5f,
                        "_SColor")
      .SetEase(Ease::Linear);
  RunSeconds(0.25);
  const Color halfway = renderer->material.GetColor("_SColor");
  EXPECT_NEAR(halfway.r, 0.5f, 0.05f);
  EXPECT_NEAR(halfway.g, 0.25f, 0.05f);
  RunSeconds(0.5);
  EXPECT_EQ(renderer->material.GetColor("_SColor"), Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(renderer->material.GetColor("_Color"), Color::White());
}

TEST_F(MaterialColorTween, WithoutAPropertyNameTweensTheMainColour) {
  auto* renderer = CreateSceneObject("cube")->AddComponent<MeshDrawer>();
  Tweens::MaterialColor(*renderer, renderer->material, Color::Black(), 0.1f);
  RunSeconds(0.2);
  EXPECT_EQ(renderer->material.color(), Color::Black());
}

TEST_F(MaterialColorTween, EndsSilentlyWithItsRenderer) {
  SceneObject* cube = CreateSceneObject("cube");
  auto* renderer = cube->AddComponent<MeshDrawer>();
  bool completed = false;
  Tweens::MaterialColor(*renderer, renderer->material, Color::Black(), 0.5f).OnComplete([&] {
    completed = true;
  });
  RunSeconds(0.1);
  Destroy(cube);
  RunSeconds(1.0);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace engine
