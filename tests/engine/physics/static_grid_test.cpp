/*
 * Checks a spatial grid of shapes against a plain linear scan over the same shapes. The main test
 * keeps its own list of shapes and live flags beside the grid, and gives each record an id equal
 * to its index in that list, so both answers can be compared as lists of numbers. Inserts are
 * followed by a commit before the next query, while removals are expected to show without one.
 */
#include "engine/physics/detail/static_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace engine::detail {
namespace {

// Random shapes around the origin, negative coordinates and block edges included; a few are
// larger than a cell and land in the grid's list.
WorldShape RandomShape(std::mt19937& random) {
  std::uniform_real_distribution<float> position(-40.0f, 40.0f);
  std::uniform_real_distribution<float> size(0.05f, 0.9f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  WorldShape shape;
  shape.center = {position(random), position(random) * 0.2f, position(random)};
  shape.rotation =
      glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random)));
  // Of the ten values, 0 to 5 give boxes, 6 and 7 spheres, 8 and 9 capsules. A box of kind 0 ends
  // with half extents between 0.3 and 5.4, and one of kind 1 loses its random rotation so that
  // axis-aligned boxes occur too.
  const int kind = static_cast<int>(random() % 10);
  if (kind < 6) {
    shape.kind = ShapeKind::Box;
    shape.halfExtents = {size(random), size(random), size(random)};
    if (kind == 0) shape.halfExtents *= 6.0f;
    if (kind == 1) shape.rotation = glm::quat(1, 0, 0, 0);
  } else if (kind < 8) {
    shape.kind = ShapeKind::Sphere;
    shape.halfExtents = {size(random), 0, 0};
  } else {
    shape.kind = ShapeKind::Capsule;
    shape.halfExtents = {size(random) * 0.5f, size(random), 0};
  }
  return shape;
}

std::vector<uint32_t> GridHits(const StaticGrid& grid, const glm::vec3& center, float radius) {
  std::vector<uint32_t> hits;
  // The query covers the sphere's bounding box, so candidates near its corners still need the
  // exact test. Sorting removes any dependence on the order of reporting, but a record reported
  // twice stays in twice and fails the comparison.
  grid.Query(center - glm::vec3(radius), center + glm::vec3(radius),
             [&](const StaticGrid::Hit& hit) {
               if (SphereTouches(center, radius, hit.Shape())) hits.push_back(hit.record());
             });
  std::sort(hits.begin(), hits.end());
  return hits;
}

std::vector<uint32_t> BruteHits(const std::vector<WorldShape>& shapes,
                                const std::vector<bool>& live, const glm::vec3& center,
                                float radius) {
  std::vector<uint32_t> hits;
  // Indices rise, so this list is sorted and free of duplicates without further work, as the
  // comparison with GridHits needs.
  for (uint32_t i = 0; i < shapes.size(); ++i) {
    if (live[i] && SphereTouches(center, radius, shapes[i])) hits.push_back(i);
  }
  return hits;
}

TEST(StaticGrid, QueriesFindExactlyWhatABruteForceScanFindsThroughInsertsRemovalsAndMoves) {
  std::mt19937 random(7);
  StaticGrid grid(1.0f);
  std::vector<WorldShape> shapes;
  std::vector<bool> live;
  for (uint32_t i = 0; i < 3000; ++i) {
    shapes.push_back(RandomShape(random));
    live.push_back(true);
    grid.Insert({shapes.back(), i, i, 0});
  }
  grid.Commit();
  std::uniform_real_distribution<float> position(-42.0f, 42.0f);
  std::uniform_real_distribution<float> radius(0.0f, 6.0f);
  // A failed ASSERT_EQ returns from this lambda only: it ends the current batch of queries, and
  // the test goes on with its next phase.
  auto check = [&](int rounds) {
    for (int q = 0; q < rounds; ++q) {
      const glm::vec3 center(position(random), position(random) * 0.2f, position(random));
      const float r = radius(random);
      ASSERT_EQ(GridHits(grid, center, r), BruteHits(shapes, live, center, r))
          << "query at " << center.x << "," << center.y << "," << center.z << " r " << r;
    }
  };
  check(400);
  // Remove a third, move a third (remove and insert with a new shape).
  for (uint32_t i = 0; i < shapes.size(); ++i) {
    // Of 3000 records, 1000 are removed, 1000 are replaced under the same id and 1000 stay as they
    // were, which gives the 2000 expected below. The old entry goes first, because the new one
    // reuses its id.
    if (i % 3 == 0) {
      grid.Remove(i);
      live[i] = false;
    } else if (i % 3 == 1) {
      grid.Remove(i);
      shapes[i] = RandomShape(random);
      grid.Insert({shapes[i], i, i, 0});
    }
  }
  grid.Commit();
  EXPECT_EQ(grid.size(), 2000u);
  check(400);
  // Removals alone are visible at once, before any commit.
  for (uint32_t i = 1; i < shapes.size(); i += 3) {
    grid.Remove(i);
    live[i] = false;
  }
  check(200);
}

TEST(StaticGrid, RemovingAnAbsentRecordChangesNothing) {
  StaticGrid grid(1.0f);
  grid.Insert({{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, ShapeKind::Box}, 3, 3, 0});
  grid.Commit();
  grid.Remove(99);
  grid.Remove(3);
  // By now record 3 is gone, so this second removal must not lower the size again.
  grid.Remove(3);
  EXPECT_EQ(grid.size(), 0u);
  EXPECT_FALSE(grid.Contains(3));
  EXPECT_TRUE(GridHits(grid, {0.5f, 0.5f, 0.5f}, 1.0f).empty());
}

}  // namespace
}  // namespace engine::detail
