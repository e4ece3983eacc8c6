/*
 * Keeps static colliders in hashed blocks of cells and collects those a sphere touches. An
 * inserted item joins the unsorted tail of its block, or a flat list if it is too big or too far
 * out, and Commit then sorts every dirty block by cell. Queries reach block items only through
 * cellStart, so that tail stays unseen until Commit, while the flat list is visible at once.
 * Removal only flags an item until a rebuild or compaction drops it. m_locations holds each
 * record's current slot, so whatever moves an item has to update it.
 */
#include "engine/physics/detail/static_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Without SSE4.1 std::floor is a library call; these stay inline. |value| < 2^30.
int FloorToInt(float value) {
  // The cast drops the fraction towards zero, which is one too high for negative fractions: -1.5
  // gives -1, and -1.5 < -1 takes it to -2.
  const int truncated = static_cast<int>(value);
  return truncated - (value < static_cast<float>(truncated) ? 1 : 0);
}
int CeilToInt(float value) {
  const int truncated = static_cast<int>(value);
  return truncated + (value > static_cast<float>(truncated) ? 1 : 0);
}

size_t HashSlot(uint64_t key, size_t mask) {
  // The low bits of the product depend only on the low bits of the key, which hold x alone, so the
  // slot is taken from bit 40 upwards, where y and z take part. The mask works only while the
  // table size is a power of two.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}

}  // namespace

StaticGrid::StaticGrid(float cellSize) : m_cellSize(cellSize), m_inverseCellSize(1.0f / cellSize) {
  assert(cellSize > 0.0f && "A grid needs a positive cell size");
  m_table.resize(64);
}

// Packs the low 21 bits of each coordinate, so -1 becomes 0x1FFFFF and keys are distinct for
// blocks in [-2^20, 2^20). Bit 63 stays clear, so no key can equal kNoKey.
uint64_t StaticGrid::BlockKey(const glm::ivec3& block) {
  constexpr uint64_t kMask = (1u << 21) - 1;
  return (static_cast<uint64_t>(static_cast<uint32_t>(block.x)) & kMask) |
         ((static_cast<uint64_t>(static_cast<uint32_t>(block.y)) & kMask) << 21) |
         ((static_cast<uint64_t>(static_cast<uint32_t>(block.z)) & kMask) << 42);
}

const StaticGrid::Block* StaticGrid::FindBlock(const glm::ivec3& block) const {
  const uint64_t key = BlockKey(block);
  const size_t mask = m_table.size() - 1;
  // Linear probing ends at the key or at the first free slot. A free one always exists because
  // FindOrAddBlock doubles the table once it is more than half full.
  for (size_t slot = HashSlot(key, mask);; slot = (slot + 1) & mask) {
    const Slot& entry = m_table[slot];
    if (entry.key == key) return &m_blocks[entry.block];
    if (entry.key == kNoKey) return nullptr;
  }
}

uint32_t StaticGrid::FindOrAddBlock(const glm::ivec3& blockCoord) {
  const uint64_t key = BlockKey(blockCoord);
  size_t mask = m_table.size() - 1;
  size_t slot = HashSlot(key, mask);
  for (;; slot = (slot + 1) & mask) {
    if (m_table[slot].key == key) return m_table[slot].block;
    if (m_table[slot].key == kNoKey) break;
  }
  const uint32_t index = static_cast<uint32_t>(m_blocks.size());
  Block& block = m_blocks.emplace_back();
  // Matches the flooring shift in BlockOf: cell x = -3 lies in block -1, whose origin is -16, at
  // local x = 13.
  block.origin = blockCoord * glm::ivec3(kSizeX, kSizeY, kSizeZ);
  // With all offsets zero, every cell reads as empty until the first Rebuild.
  block.cellStart.assign(kBlockCells + 1, 0);
  m_table[slot] = {key, index};
  // Keep the table at most half full so that probes stay short.
  if (m_blocks.size() * 2 > m_table.size()) {
    std::vector<Slot> old(m_table.size() * 2);
    old.swap(m_table);
    mask = m_table.size() - 1;
    for (const Slot& entry : old) {
      if (entry.key == kNoKey) continue;
      size_t s = HashSlot(entry.key, mask);
      while (m_table[s].key != kNoKey) s = (s + 1) & mask;
      m_table[s] = entry;
    }
  }
  return index;
}

void StaticGrid::Insert(const GridItem& item) {
  assert(item.record <= kRecordMask && "The grid keys records in 24 bits");
  assert(!Contains(item.record) && "A record is in the grid once");
  if (item.record >= m_locations.size()) m_locations.resize(item.record + 1);
  Location& location = m_locations[item.record];
  ++m_liveCount;
  m_layers |= 1u << item.layer;

  const WorldShape& shape = item.shape;
  Hot hot{shape.center, AabbHalfExtents(shape), item.serial,
          item.record | (static_cast<uint32_t>(item.layer & 31) << kLayerShift)};
  if (shape.kind == ShapeKind::Box && IsAxisAligned(shape.rotation)) {
    hot.meta |= kAxisAligned;
  }
  Cold cold{shape.halfExtents, shape.rotation, shape.kind, 0};

  const glm::vec3 scaled = glm::abs(shape.center) * m_inverseCellSize;
  // One wide item would raise m_maxHalf and so widen every later query; with 1-unit cells, a half
  // size of 1.5 on any axis sends the item to the list. The second test keeps centres clear of the
  // clamp in CellOf, which would give a wrong cell.
  const bool fits = glm::all(glm::lessThanEqual(hot.aabbHalf, glm::vec3(m_cellSize))) &&
                    glm::all(glm::lessThan(scaled, glm::vec3(kCellLimit - 2.0f)));
  if (!fits) {
    location = {kLargeBlock, static_cast<uint32_t>(m_largeHot.size())};
    m_largeHot.push_back(hot);
    m_largeCold.push_back(cold);
    return;
  }
  // These bounds only grow and Remove leaves them alone, so queries may look at more cells than
  // needed but not too few.
  m_maxHalf = glm::max(m_maxHalf, hot.aabbHalf);
  const glm::ivec3 cell = CellOf(shape.center);
  m_cellLo = glm::min(m_cellLo, cell);
  m_cellHi = glm::max(m_cellHi, cell);
  const uint32_t blockIndex = FindOrAddBlock(BlockOf(cell));
  Block& block = m_blocks[blockIndex];
  const glm::ivec3 local = cell - block.origin;
  // x runs fastest, then y, then z: local (3, 1, 2) gives (2 * 4 + 1) * 16 + 3 = 147. Neighbours
  // in x are therefore adjacent, which lets a query read part of a row as one run.
  cold.cell = static_cast<uint16_t>((local.z * kSizeY + local.y) * kSizeX + local.x);
  // The slot in the tail is valid already, so Find and Remove work before Commit.
  location = {blockIndex, static_cast<uint32_t>(block.hot.size())};
  block.hot.push_back(hot);
  block.cold.push_back(cold);
  MarkDirty(blockIndex);
}

void StaticGrid::Remove(uint32_t record) {
  if (record >= m_locations.size()) return;
  Location& location = m_locations[record];
  // This test must come before the one on the block, since an absent record's Location also
  // carries kLargeBlock.
  if (location.slot == ~0u) return;
  --m_liveCount;
  if (location.block == kLargeBlock) {
    m_largeHot[location.slot].meta |= kDead;
    location = {};
    // The list is squeezed in place, in order, once more than half of it is dead: of 3 items, the
    // second removal does it (4 > 3). kept never passes i, so no unread item is overwritten.
    if (++m_largeDead * 2 > m_largeHot.size()) {
      size_t kept = 0;
      for (size_t i = 0; i < m_largeHot.size(); ++i) {
        if (m_largeHot[i].meta & kDead) continue;
        m_locations[m_largeHot[i].meta & kRecordMask].slot = static_cast<uint32_t>(kept);
        m_largeHot[kept] = m_largeHot[i];
        m_largeCold[kept++] = m_largeCold[i];
      }
      m_largeHot.resize(kept);
      m_largeCold.resize(kept);
      m_largeDead = 0;
    }
    return;
  }
  Block& block = m_blocks[location.block];
  block.hot[location.slot].meta |= kDead;
  const uint32_t blockIndex = location.block;
  location = {};
  // Dead items cost every query a look; compact once they are a quarter of the block.
  if (++block.dead * 4 > block.hot.size()) MarkDirty(blockIndex);
}

bool StaticGrid::Contains(uint32_t record) const {
  return record < m_locations.size() && m_locations[record].slot != ~0u;
}

void StaticGrid::QuerySphere(const glm::vec3& center, float radius, uint32_t layerMask,
                             std::vector<uint64_t>& out) const {
  if (!(m_layers & layerMask)) return;
  const float radiusSquared = radius * radius;
  const glm::vec3 lo = center - glm::vec3(radius);
  const glm::vec3 hi = center + glm::vec3(radius);
  // With every layer of the grid in the mask, the per-item layer test can go.
  const uint32_t skipLayers = (m_layers & ~layerMask) == 0 ? 0u : ~0u;
  auto wanted = [&](const Hot& item) __attribute__((always_inline)) {
    return !(item.meta & kDead) &&
           (((layerMask | ~skipLayers) >> ((item.meta >> kLayerShift) & 31u)) & 1u);
  };
  auto take = [&](const Hot& item) __attribute__((always_inline)) {
    out.push_back((uint64_t{item.serial} << 32) | (item.meta & kRecordMask));
  };
  auto test = [&](const Hot& item, const Cold& cold) __attribute__((always_inline)) {
    // Distance from the centre to the item's bounds, without branches.
    const float ox = std::max(std::abs(center.x - item.center.x) - item.aabbHalf.x, 0.0f);
    const float oy = std::max(std::abs(center.y - item.center.y) - item.aabbHalf.y, 0.0f);
    const float oz = std::max(std::abs(center.z - item.center.z) - item.aabbHalf.z, 0.0f);
    // The bounds enclose the shape, so missing them settles the matter cheaply. Meeting them is
    // final only for an axis-aligned box; other shapes still need the exact test.
    if (ox * ox + oy * oy + oz * oz > radiusSquared || !wanted(item)) return;
    if (!(item.meta & kAxisAligned) &&
        !SphereTouches(center, radius, {item.center, cold.halfExtents, cold.rotation, cold.kind})) {
      return;
    }
    take(item);
  };
  for (size_t i = 0; i < m_largeHot.size(); ++i) test(m_largeHot[i], m_largeCold[i]);
  ForEachBlockMeeting(
      lo, hi, [&](const Block& block, const glm::ivec3& from, const glm::ivec3& to) {
        const uint32_t* starts = block.cellStart.data();
        const Hot* hot = block.hot.data();
        const Cold* cold = block.cold.data();
        const float originX = static_cast<float>(block.origin.x) * m_cellSize;
        for (int z = from.z; z <= to.z; ++z) {
          const float z0 = static_cast<float>(block.origin.z + z) * m_cellSize;
          const float farZ =
              std::max(std::abs(z0 - center.z), std::abs(z0 + m_cellSize - center.z));
          for (int y = from.y; y <= to.y; ++y) {
            const int row = (z * kSizeY + y) * kSizeX;
            uint32_t i = starts[row + from.x];
            const uint32_t end = starts[row + to.x + 1];
            if (i == end) continue;
            // Cells of this row lying wholly inside the sphere: every item there has its
            // centre inside and so touches.
            const float y0 = static_cast<float>(block.origin.y + y) * m_cellSize;
            const float farY =
                std::max(std::abs(y0 - center.y), std::abs(y0 + m_cellSize - center.y));
            // What the row's farthest y and z leave of the squared radius for x. Radius 3 with
            // farY 2 and farZ 1 leaves 4, so inner is 2; with 1-unit cells and the centre 5.5 from
            // originX, 3.5 to 7.5 is inside, which holds cells 4 to 6 whole.
            const float room = radiusSquared - farY * farY - farZ * farZ;
            // Starts as an empty range, so a row with no whole cell inside is tested item by item.
            int insideFrom = to.x + 1;
            int insideTo = to.x;
            if (room > 0.0f) {
              const float inner = std::sqrt(room);
              insideFrom =
                  std::max(from.x, CeilToInt((center.x - inner - originX) * m_inverseCellSize));
              insideTo =
                  std::min(to.x, FloorToInt((center.x + inner - originX) * m_inverseCellSize) - 1);
            }
            if (insideFrom > insideTo) {
              for (; i < end; ++i) test(hot[i], cold[i]);
              continue;
            }
            const uint32_t insideBegin = starts[row + insideFrom];
            const uint32_t insideEnd = starts[row + insideTo + 1];
            for (; i < insideBegin; ++i) test(hot[i], cold[i]);
            for (; i < insideEnd; ++i) {
              if (wanted(hot[i])) take(hot[i]);
            }
            for (; i < end; ++i) test(hot[i], cold[i]);
          }
        }
      });
}

bool StaticGrid::Find(uint32_t record, WorldShape& shape) const {
  if (!Contains(record)) return false;
  const Location& location = m_locations[record];
  const bool large = location.block == kLargeBlock;
  const Hot& hot = large ? m_largeHot[location.slot] : m_blocks[location.block].hot[location.slot];
  const Cold& cold =
      large ? m_largeCold[location.slot] : m_blocks[location.block].cold[location.slot];
  shape = {hot.center, cold.halfExtents, cold.rotation, cold.kind};
  return true;
}

void StaticGrid::MarkDirty(uint32_t blockIndex) {
  Block& block = m_blocks[blockIndex];
  if (block.dirty) return;
  // The flag keeps a block from being queued, and so rebuilt, twice in one Commit.
  block.dirty = true;
  m_dirtyBlocks.push_back(blockIndex);
}

void StaticGrid::Commit() {
  for (uint32_t blockIndex : m_dirtyBlocks) Rebuild(blockIndex);
  m_dirtyBlocks.clear();
}

void StaticGrid::Rebuild(uint32_t blockIndex) {
  Block& block = m_blocks[blockIndex];
  block.dirty = false;
  m_scratchCounts.assign(kBlockCells + 1, 0);
  size_t live = 0;
  for (size_t i = 0; i < block.hot.size(); ++i) {
    if (block.hot[i].meta & kDead) continue;
    // Counted one place up so that the running sum yields starts: cells holding 2, 0 and 3 items
    // give 0, 2, 0, 3 and then 0, 2, 2, 5.
    ++m_scratchCounts[block.cold[i].cell + 1u];
    ++live;
  }
  for (size_t cell = 0; cell < kBlockCells; ++cell)
    m_scratchCounts[cell + 1] += m_scratchCounts[cell];
  // Must be copied before the loop below, which uses the counts as write cursors and advances
  // them.
  std::copy(m_scratchCounts.begin(), m_scratchCounts.end(), block.cellStart.begin());
  // Rebuilt at their exact size: a level keeps tens of thousands of items.
  std::vector<Hot> hot(live);
  std::vector<Cold> cold(live);
  // Within a cell, items keep their insertion order, so a rebuild never reorders equals.
  for (size_t i = 0; i < block.hot.size(); ++i) {
    const Hot& item = block.hot[i];
    // Skipping also protects m_locations: a record removed and inserted again may have a dead item
    // here besides its live one, and the dead one must not claim the entry.
    if (item.meta & kDead) continue;
    const uint32_t slot = m_scratchCounts[block.cold[i].cell]++;
    hot[slot] = item;
    cold[slot] = block.cold[i];
    m_locations[item.meta & kRecordMask] = {blockIndex, slot};
  }
  block.hot.swap(hot);
  block.cold.swap(cold);
  // When nothing is live these stay with low above high, so ForEachBlockMeeting passes over the
  // block.
  block.occupiedLo = glm::ivec3(kSizeX);
  block.occupiedHi = glm::ivec3(-1);
  for (int cell = 0; cell < kBlockCells; ++cell) {
    if (block.cellStart[static_cast<size_t>(cell)] ==
        block.cellStart[static_cast<size_t>(cell) + 1])
      continue;
    const glm::ivec3 local(cell % kSizeX, (cell / kSizeX) % kSizeY, cell / (kSizeX * kSizeY));
    block.occupiedLo = glm::min(block.occupiedLo, local);
    block.occupiedHi = glm::max(block.occupiedHi, local);
  }
  block.dead = 0;
}
}  // namespace engine::detail
