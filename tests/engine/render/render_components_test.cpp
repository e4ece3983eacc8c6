#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

TEST(Material, ColorReadsAndWritesTheMainPropertyOnly) {
  Material material;
  EXPECT_EQ(Material::PropertyName(material.mainColorProperty()), "_Color");
  EXPECT_EQ(material.color(), Color::White());

  material.SetColor("_SColor", Color(0.2f, 0.3f, 0.4f));
  material.SetMainColorProperty(Material::PropertyToID("_SColor"));
  // The property was set before it became the main one, and becoming main keeps its value.
  EXPECT_EQ(material.color(), Color(0.2f, 0.3f, 0.4f));

  // Without a name the colour goes to the current main property, now _SColor, so _Color must stay
  // white.
  material.SetColor(Color(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(material.GetColor("_SColor"), Color(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(material.GetColor("_Color"), Color::White());
  // Reading an unknown name gives Clear, unlike a property added by making it main, which starts
  // white.
  EXPECT_EQ(material.GetColor("_Missing"), Color::Clear());
}

TEST(Material, MakingAnAbsentPropertyMainAddsItWhite) {
  Material material;
  material.SetColor(Color(0.0f, 1.0f, 0.0f));
  material.SetMainColorProperty(Material::PropertyToID("_Tint"));
  // The _Color that a material starts with, and _Tint.
  EXPECT_EQ(material.colorCount(), 2);
  EXPECT_EQ(material.color(), Color::White());
  EXPECT_EQ(material.GetColor("_Color"), Color(0.0f, 1.0f, 0.0f));
}

TEST(Material, VersionRisesWithEveryChange) {
  Material material;
  uint32_t version = material.version();
  material.SetColor(Color::Black());
  EXPECT_GT(material.version(), version);
  version = material.version();
  material.SetEmission(Color(1.0f, 1.0f, 0.0f));
  EXPECT_GT(material.version(), version);

  // A whole material put in place is a change too, even from one that counted as far.
  Material replacement;
  replacement.SetColor(Color(0.0f, 0.0f, 1.0f));
  // Setting the same colour again still counts as a change. It brings the replacement to two
  // changes, level with `material`, so merely copying its version would hide the assignment.
  replacement.SetColor(Color(0.0f, 0.0f, 1.0f));
  version = material.version();
  ASSERT_EQ(replacement.version(), version);
  material = replacement;
  EXPECT_GT(material.version(), version);
  EXPECT_EQ(material.color(), Color(0.0f, 0.0f, 1.0f));
}

TEST(Color32, ConvertsByteWiseAndRoundsBack) {
  const Color32 grey(128, 64, 255, 255);
  const Color c = grey.ToColor();
  EXPECT_FLOAT_EQ(c.r, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(Color32::FromColor(c), grey);
  // Values outside 0 to 1 are clamped, 2 to 255 and -1 to 0, and 0.5 * 255 = 127.5 rounds up to
  // 128.
  EXPECT_EQ(Color32::FromColor(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
}

// Holds the Runtime that the scene objects of a test live in; gtest builds a new fixture for every
// test, so no list carries over.
class RenderLists : public ::testing::Test {
 protected:
  Runtime runtime;
};

TEST_F(RenderLists, EnabledRenderersFollowObjectsAndComponents) {
  SceneObject* a = CreateSceneObject("a");
  SceneObject* b = CreateSceneObject("b");
  SceneObject* c = CreateSceneObject("c");
  MeshDrawer* ra = a->AddComponent<MeshDrawer>();
  MeshDrawer* rb = b->AddComponent<MeshDrawer>();
  MeshDrawer* rc = c->AddComponent<MeshDrawer>();
  auto listed = [](MeshDrawer* r) {
    const auto& all = MeshDrawer::enabledRenderers();
    return std::find(all.begin(), all.end(), r) != all.end();
  };
  ASSERT_EQ(MeshDrawer::enabledRenderers().size(), 3u);

  a->SetActive(false);
  rc->SetEnabled(false);
  EXPECT_EQ(MeshDrawer::enabledRenderers().size(), 1u);
  EXPECT_TRUE(listed(rb));

  a->SetActive(true);
  EXPECT_TRUE(listed(ra));
  Destroy(b);
  runtime.Frame();
  EXPECT_EQ(MeshDrawer::enabledRenderers().size(), 1u);
  EXPECT_TRUE(listed(ra));
}

TEST_F(RenderLists, MainCameraIsTheEarliestEnabledOne) {
  Camera* first = CreateSceneObject("first")->AddComponent<Camera>();
  Camera* second = CreateSceneObject("second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), second);
  second->object().SetActive(false);
  first->object().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderLists, ParticlesPlayOnEnabledStopOnDisabledAndRestart) {
  SceneObject* object = CreateSceneObject("fx");
  auto* particles = object->AddComponent<ParticleSystem>();
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(particles->playCount(), 1u);

  object->SetActive(false);
  EXPECT_FALSE(particles->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(particles->playCount(), 2u);

  particles->Stop();
  EXPECT_FALSE(particles->isPlaying());
  particles->Play();
  EXPECT_TRUE(particles->isPlaying());
}

TEST_F(RenderLists, ParticlesThatDoNotPlayWhenEnabledWaitForPlay) {
  SceneObject* object = CreateSceneObject("fx");
  object->SetActive(false);
  auto* particles = object->AddComponent<ParticleSystem>();
  particles->playWhenEnabled = false;
  object->SetActive(true);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->playCount(), 0u);
}

}  // namespace
}  // namespace engine
