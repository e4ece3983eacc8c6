#include "engine/render/camera_projection.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Camera* MakeCamera(glm::vec3 position, glm::vec3 euler, float fov = 60.0f) {
  auto* object = CreateSceneObject("Camera");
  object->transform().SetPosition(position);
  object->transform().SetEulerAngles(euler);
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = fov;
  return camera;
}

TEST(CameraProjection, APointStraightAheadLandsInTheScreenCentreAtItsDistance) {
  Runtime runtime;
  Application::SetScreenSize({450, 800});
  Camera* camera = MakeCamera({1, 2, 3}, {0, 0, 0});
  ExpectNear(WorldToScreenPoint(*camera, {1, 2, 13}), {225, 400, 10});
  EXPECT_EQ(CameraPixelSize(*camera), glm::ivec2(450, 800));
  EXPECT_FLOAT_EQ(CameraAspect(*camera), 450.0f / 800.0f);
}

TEST(CameraProjection, WorldRightAndUpShowRightAndUpOnTheScreen) {
  Runtime runtime;
  Application::SetScreenSize({450, 800});
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // At depth 10, one unit covers 400 / (10 × tan(30°)), about 69 pixels, both ways. The two points
  // land near x = 294 and y = 469.
  const glm::vec3 right = WorldToScreenPoint(*camera, {1, 0, 10});
  const glm::vec3 up = WorldToScreenPoint(*camera, {0, 1, 10});
  EXPECT_GT(right.x, 225.0f);
  EXPECT_NEAR(right.y, 400.0f, 1e-3f);
  EXPECT_GT(up.y, 400.0f);
  // The vertical field of view spans the screen height: tan(30°) × 10 up is the top edge.
  ExpectNear(WorldToScreenPoint(*camera, {0, std::tan(glm::radians(30.0f)) * 10.0f, 10}),
             {225, 800, 10});
}

TEST(CameraProjection, TurningTheCameraTurnsTheView) {
  Runtime runtime;
  Application::SetScreenSize({800, 800});
  // Turned 90° about y the camera looks along +x; pitched 90° down it looks along -y.
  Camera* east = MakeCamera({0, 0, 0}, {0, 90, 0});
  // A point on the view axis stays in the centre whatever the rotation, and its z must be the
  // distance along the turned axis.
  ExpectNear(WorldToScreenPoint(*east, {5, 0, 0}), {400, 400, 5});
  Camera* down = MakeCamera({0, 10, 0}, {90, 0, 0});
  ExpectNear(WorldToScreenPoint(*down, {0, 0, 0}), {400, 400, 10});
  EXPECT_GT(WorldToScreenPoint(*down, {0, 0, 1}).y, 400.0f);  // forward shows up the screen
}

TEST(CameraProjection, ScreenToWorldUndoesWorldToScreen) {
  Runtime runtime;
  Application::SetScreenSize({450, 800});
  // Pitch, yaw and roll are all non-zero and the field of view is not the default, so a wrong
  // rotation order or a fixed angle would show.
  Camera* camera = MakeCamera({2, 9, -12}, {35, -20, 5}, 75.0f);
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 8), glm::vec3(-4, 2, 20)}) {
    SCOPED_TRACE(testing::PrintToString(std::vector<float>{world.x, world.y, world.z}));
    const glm::vec3 screen = WorldToScreenPoint(*camera, world);
    // The way back needs the depth in the screen point's z. The ray takes only x and y, and its
    // direction is compared from its own origin, so the check does not depend on where along the
    // line the ray starts.
    ExpectNear(ScreenToWorldPoint(*camera, screen), world);
    const Ray ray = ScreenPointToRay(*camera, glm::vec2(screen));
    const glm::vec3 toWorld = glm::normalize(world - ray.origin);
    ExpectNear(ray.direction, toWorld);
  }
}

TEST(CameraProjection, TheViewportFollowsTheScreenSize) {
  Runtime runtime;
  Application::SetScreenSize({1080, 2400});
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  ExpectNear(WorldToViewportPoint(*camera, {0, 0, 4}), {0.5f, 0.5f, 4});
  // The same camera is used again without a frame in between, so the new size has to count at the
  // next call.
  Application::SetScreenSize({200, 100});
  ExpectNear(WorldToScreenPoint(*camera, {0, 0, 4}), {100, 50, 4});
}

TEST(Frustum, KeepsSpheresThatTouchItAndDropsTheRest) {
  // With no view matrix the camera sits at the origin looking along +z. At z = 10 the side edge is
  // at x = 10: a centre at x = 12 is 2 / √2 = 1.41 from that plane, more than the radius of 1,
  // while one at 10.5 is only 0.35 away.
  const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const Frustum f = Frustum::FromViewProjection(vp);
  EXPECT_TRUE(f.IntersectsSphere({0, 0, 50}, 0.1f));
  EXPECT_FALSE(f.IntersectsSphere({0, 0, -5}, 1.0f));     // behind
  EXPECT_FALSE(f.IntersectsSphere({0, 0, 200}, 1.0f));    // beyond the far plane
  EXPECT_FALSE(f.IntersectsSphere({12, 0, 10}, 1.0f));    // right of the 45° edge
  EXPECT_TRUE(f.IntersectsSphere({10.5f, 0, 10}, 1.0f));  // reaching over it
}

}  // namespace
}  // namespace engine
