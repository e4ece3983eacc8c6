#include "engine/physics/detail/static_grid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {
namespace {

// Cells beyond this (about a million cells out) are not gridded; their items go to the list.
constexpr float kCellLimit = float(1 << 20);

}  // namespace

GridItem MakeGridItem(const WorldShape& shape, uint32_t record, uint32_t serial, uint8_t layer) {
  GridItem item;
  item.center = shape.center;
  item.aabbHalf = AabbHalfExtents(shape);
  item.halfExtents = shape.halfExtents;
  item.rotation = shape.rotation;
  item.record = record;
  item.serial = serial;
  item.layer = layer;
  item.kind = shape.kind;
  if (shape.kind == ShapeKind::Box && IsAxisAligned(shape.rotation)) {
    item.flags |= GridItem::kAxisAligned;
  }
  return item;
}

StaticGrid::StaticGrid(float cellSize) : m_cellSize(cellSize), m_inverseCellSize(1.0f / cellSize) {
  assert(cellSize > 0.0f && "A grid needs a positive cell size");
}

uint64_t StaticGrid::BlockKey(const glm::ivec3& block) {
  constexpr uint64_t kMask = (1u << 21) - 1;
  return (static_cast<uint64_t>(static_cast<uint32_t>(block.x)) & kMask) |
         ((static_cast<uint64_t>(static_cast<uint32_t>(block.y)) & kMask) << 21) |
         ((static_cast<uint64_t>(static_cast<uint32_t>(block.z)) & kMask) << 42);
}

glm::ivec3 StaticGrid::CellOf(const glm::vec3& point) const {
  const glm::vec3 cell = glm::clamp(glm::floor(point * m_inverseCellSize), glm::vec3(-kCellLimit),
                                    glm::vec3(kCellLimit));
  return glm::ivec3(cell);
}

void StaticGrid::Insert(const GridItem& item) {
  assert(!Contains(item.record) && "A record is in the grid once");
  if (item.record >= m_locations.size()) m_locations.resize(item.record + 1);
  Location& location = m_locations[item.record];
  ++m_liveCount;

  const glm::vec3 scaled = glm::abs(item.center) * m_inverseCellSize;
  const bool fits = glm::all(glm::lessThanEqual(item.aabbHalf, glm::vec3(m_cellSize))) &&
                    glm::all(glm::lessThan(scaled, glm::vec3(kCellLimit - 2.0f)));
  if (!fits) {
    location = {kLargeBlock, static_cast<uint32_t>(m_large.size())};
    m_large.push_back(item);
    return;
  }
  m_maxHalf = glm::max(m_maxHalf, item.aabbHalf);
  const glm::ivec3 cell = CellOf(item.center);
  const glm::ivec3 blockCoord = cell >> kBlockBits;
  const auto [found, added] =
      m_blockIndex.try_emplace(BlockKey(blockCoord), static_cast<uint32_t>(m_blocks.size()));
  if (added) {
    Block& block = m_blocks.emplace_back();
    block.origin = blockCoord * kBlockSize;
    block.cellStart.assign(kBlockCells + 1, 0);
  }
  Block& block = m_blocks[found->second];
  location = {found->second, static_cast<uint32_t>(block.items.size())};
  block.items.push_back(item);
  MarkDirty(found->second);
}

void StaticGrid::Remove(uint32_t record) {
  if (record >= m_locations.size()) return;
  Location& location = m_locations[record];
  if (location.slot == ~0u) return;
  --m_liveCount;
  if (location.block == kLargeBlock) {
    m_large[location.slot].flags |= GridItem::kDead;
    location = {};
    if (++m_largeDead * 2 > m_large.size()) {
      size_t kept = 0;
      for (const GridItem& item : m_large) {
        if (item.flags & GridItem::kDead) continue;
        m_locations[item.record].slot = static_cast<uint32_t>(kept);
        m_large[kept++] = item;
      }
      m_large.resize(kept);
      m_largeDead = 0;
    }
    return;
  }
  Block& block = m_blocks[location.block];
  block.items[location.slot].flags |= GridItem::kDead;
  const uint32_t blockIndex = location.block;
  location = {};
  // Dead items cost every query a look; compact once they are a quarter of the block.
  if (++block.dead * 4 > block.items.size()) MarkDirty(blockIndex);
}

bool StaticGrid::Contains(uint32_t record) const {
  return record < m_locations.size() && m_locations[record].slot != ~0u;
}

void StaticGrid::MarkDirty(uint32_t blockIndex) {
  Block& block = m_blocks[blockIndex];
  if (block.dirty) return;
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
  auto localCell = [&](const GridItem& item) {
    const glm::ivec3 local = CellOf(item.center) - block.origin;
    return (local.z * kBlockSize + local.y) * kBlockSize + local.x;
  };
  m_scratchCounts.assign(kBlockCells + 1, 0);
  m_scratchItems.clear();
  for (const GridItem& item : block.items) {
    if (item.flags & GridItem::kDead) continue;
    m_scratchItems.push_back(item);
    ++m_scratchCounts[static_cast<size_t>(localCell(item)) + 1];
  }
  for (int cell = 0; cell < kBlockCells; ++cell) {
    m_scratchCounts[static_cast<size_t>(cell) + 1] += m_scratchCounts[static_cast<size_t>(cell)];
  }
  std::copy(m_scratchCounts.begin(), m_scratchCounts.end(), block.cellStart.begin());
  block.items.resize(m_scratchItems.size());
  block.occupiedLo = glm::ivec3(kBlockSize);
  block.occupiedHi = glm::ivec3(-1);
  // Within a cell, items keep their insertion order, so a rebuild never reorders equals.
  for (const GridItem& item : m_scratchItems) {
    const int cell = localCell(item);
    const uint32_t slot = m_scratchCounts[static_cast<size_t>(cell)]++;
    block.items[slot] = item;
    m_locations[item.record] = {blockIndex, slot};
    const glm::ivec3 local(cell % kBlockSize, (cell / kBlockSize) % kBlockSize,
                           cell / (kBlockSize * kBlockSize));
    block.occupiedLo = glm::min(block.occupiedLo, local);
    block.occupiedHi = glm::max(block.occupiedHi, local);
  }
  block.sorted = static_cast<uint32_t>(block.items.size());
  block.dead = 0;
  if (block.items.capacity() > 2 * block.items.size() + 16) block.items.shrink_to_fit();
}

size_t StaticGrid::MemoryBytes() const {
  size_t bytes = m_blocks.capacity() * sizeof(Block) + m_large.capacity() * sizeof(GridItem) +
                 m_locations.capacity() * sizeof(Location) +
                 m_blockIndex.size() * (sizeof(uint64_t) * 4) +
                 m_blockIndex.bucket_count() * sizeof(void*);
  for (const Block& block : m_blocks) {
    bytes += block.items.capacity() * sizeof(GridItem) + block.cellStart.capacity() * sizeof(uint32_t);
  }
  return bytes;
}

}  // namespace engine::detail
