#pragma once

// Pairs among the moving colliders that can make trigger events: on layers that meet, one of
// the two a trigger, parts of different bodies, bounds that meet. Each layer's colliders are
// swept along x apart from the others, so that colliders on layers that meet nothing (saws
// among saws, say) cost a look at their layer and no more.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::detail {

struct MovingEntry {
  glm::vec3 lo;
  glm::vec3 hi;
  uint32_t body;
  uint32_t part;
  uint8_t layer;
  bool trigger;
};

struct MovingPair {
  uint32_t first;  // indices into the entries as reordered
  uint32_t second;
};

// Reorders `entries` (dropping those that can meet no one) and sets `pairs` to every pair
// above, each once. `meets[i]` has bit j set when layers i and j meet.
void FindMovingPairs(std::vector<MovingEntry>& entries, const uint32_t (&meets)[32],
                     std::vector<MovingPair>& pairs);

}  // namespace engine::detail
