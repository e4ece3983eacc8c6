#include "engine/physics/detail/world_shape.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace engine::detail {
namespace {

WorldShape Box(glm::vec3 center, glm::vec3 half, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  return {center, half, rotation, ShapeKind::Box};
}
WorldShape Sphere(glm::vec3 center, float radius) {
  return {center, glm::vec3(radius, 0, 0), glm::quat(1, 0, 0, 0), ShapeKind::Sphere};
}
// Segment along the rotated y axis.
WorldShape Capsule(glm::vec3 center, float radius, float halfSegment, glm::quat rotation) {
  return {center, glm::vec3(radius, halfSegment, 0), rotation, ShapeKind::Capsule};
}
glm::quat About(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

const glm::vec3 kX(1, 0, 0);
const glm::vec3 kY(0, 1, 0);
const glm::vec3 kZ(0, 0, 1);

TEST(WorldShape, SphereAgainstARotatedBoxFollowsTheRealCornerNotTheBoundingBox) {
  // A unit cube turned 45 degrees about y has a corner at x = sqrt(2) on the x axis.
  const WorldShape box = Box({0, 0, 0}, {1, 1, 1}, About(45, kY));
  const float corner = glm::root_two<float>();
  struct Case {
    glm::vec3 center;
    float radius;
    bool touches;
  };
  const Case cases[] = {
      {{2, 0, 0}, 2 - corner - 0.01f, false},
      {{2, 0, 0}, 2 - corner + 0.01f, true},
      // Inside the bounding box, outside the cube: near the cube's bounding-box corner.
      {{1.3f, 0, 1.3f}, 0.2f, false},
      {{0, 0, 0}, 0.01f, true},  // centre inside
      {{0, 1.2f, 0}, 0.19f, false},
      {{0, 1.2f, 0}, 0.21f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.center.x << "," << c.center.y << ","
                                    << c.center.z << " radius " << c.radius);
    EXPECT_EQ(SphereTouches(c.center, c.radius, box), c.touches);
  }
}

TEST(WorldShape, BoxesSeparatedOnlyAlongAnEdgeCrossAxisDoNotOverlap) {
  // Two thin rods, each turned 45 degrees about its own long axis so that an edge faces the
  // other rod; they cross at right angles in plan. Their edges meet at a height of 2 x 0.1 x
  // sqrt(2), and only the cross product of the edges separates them above it.
  const WorldShape lower = Box({0, 0, 0}, {5, 0.1f, 0.1f}, About(45, kX));
  const float touching = 0.2f * glm::root_two<float>();
  auto upper = [](float height) {
    return Box({0, height, 0}, {5, 0.1f, 0.1f}, About(-45, kY) * About(45, kX));
  };
  EXPECT_FALSE(ShapesOverlap(lower, upper(touching + 0.005f)));
  EXPECT_FALSE(ShapesOverlap(upper(touching + 0.005f), lower));
  EXPECT_TRUE(ShapesOverlap(lower, upper(touching - 0.005f)));
  EXPECT_TRUE(ShapesOverlap(upper(touching - 0.005f), lower));
}

TEST(WorldShape, PairTestsMatchTheirClosedFormDistances) {
  struct Case {
    const char* name;
    WorldShape a;
    WorldShape b;
    bool overlap;
  };
  const Case cases[] = {
      // A long capsule passing over a box: only its middle comes near.
      {"capsule over box, apart", Capsule({0, 1.5f, 0}, 0.45f, 5, About(90, kZ)),
       Box({0, 0, 0}, {1, 1, 1}), false},
      {"capsule over box, touching", Capsule({0, 1.5f, 0}, 0.55f, 5, About(90, kZ)),
       Box({0, 0, 0}, {1, 1, 1}), true},
      // Over the corner of a box turned 45 degrees about y, 2 - sqrt(2) = 0.586 away.
      {"capsule by turned box, apart", Capsule({2, 0, 0}, 0.58f, 3, glm::quat(1, 0, 0, 0)),
       Box({0, 0, 0}, {1, 1, 1}, About(45, kY)), false},
      {"capsule by turned box, touching", Capsule({2, 0, 0}, 0.59f, 3, glm::quat(1, 0, 0, 0)),
       Box({0, 0, 0}, {1, 1, 1}, About(45, kY)), true},
      // Crossed capsules, one unit apart between their segments.
      {"crossed capsules, apart", Capsule({0, 0, 0}, 0.45f, 4, About(90, kZ)),
       Capsule({0, 1, 0}, 0.45f, 4, About(90, kX)), false},
      {"crossed capsules, touching", Capsule({0, 0, 0}, 0.55f, 4, About(90, kZ)),
       Capsule({0, 1, 0}, 0.5f, 4, About(90, kX)), true},
      // Sphere beside the middle of a capsule's segment, and past its end.
      {"sphere by capsule side", Sphere({1, 0, 0}, 0.49f),
       Capsule({0, 0, 0}, 0.5f, 2, glm::quat(1, 0, 0, 0)), false},
      {"sphere touching capsule side", Sphere({1, 0, 0}, 0.51f),
       Capsule({0, 0, 0}, 0.5f, 2, glm::quat(1, 0, 0, 0)), true},
      {"sphere past capsule end", Sphere({0, 3.2f, 0}, 0.69f),
       Capsule({0, 0, 0}, 0.5f, 2, glm::quat(1, 0, 0, 0)), false},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
      {"boxes face to face apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.01f, 0, 0}, {1, 1, 1}), false},
      {"box inside box", Box({0, 0, 0}, {3, 3, 3}),
       Box({0.5f, 0, 0}, {0.1f, 0.1f, 0.1f}, About(30, kZ)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap);
  }
}

TEST(WorldShape, BoundingBoxesEncloseEveryShape) {
  const WorldShape shapes[] = {
      Box({1, 2, 3}, {1, 0.5f, 2}, About(30, kY) * About(20, kX)),
      Capsule({0, 0, 0}, 0.5f, 2, About(90, kZ)),
      Sphere({0, 0, 5}, 2),
  };
  for (const WorldShape& shape : shapes) {
    const glm::vec3 half = AabbHalfExtents(shape);
    // Spheres at the bounding box's faces, pushed out by a hair, must miss the shape.
    for (int axis = 0; axis < 3; ++axis) {
      for (float sign : {-1.0f, 1.0f}) {
        glm::vec3 outside = shape.center;
        outside[axis] += sign * (half[axis] + 0.02f);
        EXPECT_FALSE(SphereTouches(outside, 0.01f, shape));
      }
    }
  }
  const glm::vec3 lying = AabbHalfExtents(Capsule({0, 0, 0}, 0.5f, 2, About(90, kZ)));
  EXPECT_NEAR(lying.x, 2.5f, 1e-5f);
  EXPECT_NEAR(lying.y, 0.5f, 1e-5f);
  EXPECT_NEAR(lying.z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::detail
