#include "engine/physics/detail/moving_pairs.h"

#include <algorithm>
#include <bit>

namespace engine::detail {
namespace {

uint32_t Bit(int layer) {
  return 1u << layer;
}

// The x overlap is the sweep's; the rest of the test is here.
void TestPair(const std::vector<MovingEntry>& entries, uint32_t i, uint32_t j,
              std::vector<MovingPair>& pairs) {
  const MovingEntry& a = entries[i];
  const MovingEntry& b = entries[j];
  if (a.body == b.body || !(a.trigger || b.trigger)) return;
  if (a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z || b.lo.z > a.hi.z) return;
  pairs.push_back({i, j});
}

// Entries [begin, end) sorted by lo.x, against each other.
void SweepWithin(const std::vector<MovingEntry>& entries, uint32_t begin, uint32_t end,
                 std::vector<MovingPair>& pairs) {
  for (uint32_t i = begin; i < end; ++i) {
    const float reach = entries[i].hi.x;
    for (uint32_t j = i + 1; j < end && entries[j].lo.x <= reach; ++j) {
      TestPair(entries, i, j, pairs);
    }
  }
}

// Two runs sorted by lo.x, against each other: whichever starts first looks ahead in the other.
void SweepAcross(const std::vector<MovingEntry>& entries, uint32_t aBegin, uint32_t aEnd,
                 uint32_t bBegin, uint32_t bEnd, std::vector<MovingPair>& pairs) {
  uint32_t i = aBegin;
  uint32_t j = bBegin;
  while (i < aEnd && j < bEnd) {
    if (entries[i].lo.x <= entries[j].lo.x) {
      const float reach = entries[i].hi.x;
      for (uint32_t k = j; k < bEnd && entries[k].lo.x <= reach; ++k) {
        TestPair(entries, i, k, pairs);
      }
      ++i;
    } else {
      const float reach = entries[j].hi.x;
      for (uint32_t k = i; k < aEnd && entries[k].lo.x <= reach; ++k) {
        TestPair(entries, j, k, pairs);
      }
      ++j;
    }
  }
}

}  // namespace

void FindMovingPairs(std::vector<MovingEntry>& entries, const uint32_t (&meets)[32],
                     std::vector<MovingPair>& pairs) {
  pairs.clear();
  uint32_t present = 0;
  uint32_t withTriggers = 0;
  for (const MovingEntry& entry : entries) {
    present |= Bit(entry.layer);
    if (entry.trigger) withTriggers |= Bit(entry.layer);
  }
  // A layer takes part when a present layer meets it and one of the two holds a trigger.
  uint32_t active = 0;
  for (uint32_t bits = present; bits; bits &= bits - 1) {
    const int layer = std::countr_zero(bits);
    const uint32_t partners = meets[layer] & present;
    if (partners & ((withTriggers & Bit(layer)) ? ~0u : withTriggers)) active |= Bit(layer);
  }
  std::erase_if(entries,
                [active](const MovingEntry& entry) { return !(active & Bit(entry.layer)); });
  if (entries.empty()) return;
  std::sort(entries.begin(), entries.end(), [](const MovingEntry& a, const MovingEntry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.lo.x < b.lo.x;
  });
  uint32_t begin[33] = {};
  uint32_t end[33] = {};
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const uint8_t layer = entries[i].layer;
    if (i == 0 || entries[i - 1].layer != layer) begin[layer] = i;
    end[layer] = i + 1;
  }
  for (uint32_t first = active; first; first &= first - 1) {
    const int a = std::countr_zero(first);
    // Layers from a up: each pair of layers once.
    for (uint32_t second = active & meets[a] & ~(Bit(a) - 1); second; second &= second - 1) {
      const int b = std::countr_zero(second);
      if (!((withTriggers >> a) & 1u) && !((withTriggers >> b) & 1u)) continue;
      if (a == b) {
        SweepWithin(entries, begin[a], end[a], pairs);
      } else {
        SweepAcross(entries, begin[a], end[a], begin[b], end[b], pairs);
      }
    }
  }
}

}  // namespace engine::detail
