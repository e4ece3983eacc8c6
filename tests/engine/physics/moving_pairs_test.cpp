#include "engine/physics/detail/moving_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace engine::detail {
namespace {

using PartPair = std::pair<std::pair<uint32_t, uint32_t>, std::pair<uint32_t, uint32_t>>;

PartPair Ordered(const MovingEntry& a, const MovingEntry& b) {
  std::pair<uint32_t, uint32_t> first{a.body, a.part};
  std::pair<uint32_t, uint32_t> second{b.body, b.part};
  if (second < first) std::swap(first, second);
  return {first, second};
}

std::vector<PartPair> BruteForce(const std::vector<MovingEntry>& entries,
                                 const uint32_t (&meets)[32]) {
  std::vector<PartPair> pairs;
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const MovingEntry& a = entries[i];
      const MovingEntry& b = entries[j];
      if (a.body == b.body || !(a.trigger || b.trigger)) continue;
      if (!((meets[a.layer] >> b.layer) & 1u)) continue;
      if (glm::any(glm::greaterThan(a.lo, b.hi)) || glm::any(glm::greaterThan(b.lo, a.hi))) {
        continue;
      }
      pairs.push_back(Ordered(a, b));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

std::vector<PartPair> Found(std::vector<MovingEntry> entries, const uint32_t (&meets)[32]) {
  std::vector<MovingPair> found;
  FindMovingPairs(entries, meets, found);
  std::vector<PartPair> pairs;
  for (const MovingPair& pair : found)
    pairs.push_back(Ordered(entries[pair.first], entries[pair.second]));
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Bodies of one to three parts on a few layers, crowded so that bounds meet often, with equal
// x starts and boxes that only touch; layer tables from all-meet to one where a layer meets
// only others.
TEST(PhysicsMovingPairs, FindsEveryPairThatCanTriggerOnceAsATestOfEveryPairDoes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(-12.0f, 12.0f);
  std::uniform_real_distribution<float> size(0.1f, 2.0f);
  for (int round = 0; round < 40; ++round) {
    uint32_t meets[32];
    for (uint32_t& mask : meets) mask = ~0u;
    for (int a = 0; a < 5; ++a) {
      for (int b = a; b < 5; ++b) {
        if (random() % 3 == 0 && round > 0) {
          meets[a] &= ~(1u << b);
          meets[b] &= ~(1u << a);
        }
      }
    }
    std::vector<MovingEntry> entries;
    const int bodies = 20 + round * 5;
    for (uint32_t body = 0; body < static_cast<uint32_t>(bodies); ++body) {
      const glm::vec3 base(position(random), position(random) * 0.3f, position(random));
      const uint32_t parts = 1 + random() % 3;
      for (uint32_t part = 0; part < parts; ++part) {
        glm::vec3 lo = base + glm::vec3(0.5f * part);
        if (random() % 8 == 0) lo.x = 1.0f;  // equal starts
        const glm::vec3 hi = lo + glm::vec3(size(random), size(random), size(random));
        entries.push_back(
            {lo, hi, body, part, static_cast<uint8_t>(random() % 5), random() % 3 == 0});
      }
    }
    // Boxes that share only a face still meet.
    entries.push_back({{20, 0, 0}, {21, 1, 1}, 1000, 0, 0, true});
    entries.push_back({{21, 0, 0}, {22, 1, 1}, 1001, 0, 0, false});
    const std::vector<PartPair> expected = BruteForce(entries, meets);
    const std::vector<PartPair> found = Found(entries, meets);
    EXPECT_EQ(found, expected) << "round " << round;
    if (round == 0) {
      EXPECT_NE(std::find(found.begin(), found.end(), PartPair{{1000, 0}, {1001, 0}}), found.end());
    }
  }
}

TEST(PhysicsMovingPairs, LayersThatMeetNoTriggerLeaveNoEntriesAndNoPairs) {
  uint32_t meets[32];
  for (uint32_t& mask : meets) mask = ~0u;
  meets[9] &= ~(1u << 9);  // saws pass through saws
  for (uint32_t& mask : meets) mask &= ~(1u << 3);
  meets[3] = 1u << 3;  // solids that meet only each other
  std::vector<MovingEntry> entries;
  for (uint32_t body = 0; body < 50; ++body) {
    const glm::vec3 lo(0.1f * body, 0.0f, 0.0f);
    entries.push_back({lo, lo + glm::vec3(2.0f), body, 0, 9, false});
    entries.push_back({lo, lo + glm::vec3(2.5f), body, 1, 9, true});
  }
  entries.push_back({{0, 0, 0}, {1, 1, 1}, 60, 0, 3, false});
  entries.push_back({{0, 0, 0}, {1, 1, 1}, 61, 0, 3, false});
  std::vector<MovingPair> pairs;
  FindMovingPairs(entries, meets, pairs);
  EXPECT_TRUE(pairs.empty());
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace engine::detail
