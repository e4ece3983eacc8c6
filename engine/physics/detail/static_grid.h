#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/world_shape.h"

namespace engine::detail {

// One static collider as the grid keeps it: everything a query needs, in one cache line.
struct GridItem {
  glm::vec3 center{0.0f};
  glm::vec3 aabbHalf{0.0f};
  glm::vec3 halfExtents{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint32_t record = 0;  // the physics world's collider record
  uint32_t serial = 0;  // stable order of results
  uint8_t layer = 0;
  ShapeKind kind = ShapeKind::Box;
  uint8_t flags = 0;
  uint8_t unused = 0;

  static constexpr uint8_t kAxisAligned = 1;  // the box is its own bounding box
  static constexpr uint8_t kDead = 2;

  WorldShape Shape() const { return {center, halfExtents, rotation, kind}; }
};
static_assert(sizeof(GridItem) == 64, "A grid item should fill one cache line");

GridItem MakeGridItem(const WorldShape& shape, uint32_t record, uint32_t serial, uint8_t layer);

// A loose uniform grid over static colliders. Each item sits in the one cell that holds its
// centre, so it is found once per query; queries widen their box by the largest half size in
// the grid. Cells are grouped in blocks of 8 x 8 x 8 whose items are stored contiguously, cell
// by cell, so that a query reads a few contiguous runs. Inserts wait in their block until
// Commit(); removals mark the item dead at once and blocks are compacted lazily. Items too
// large for a cell, or far out, go to a short list that every query scans.
class StaticGrid {
 public:
  explicit StaticGrid(float cellSize = 1.0f);

  // Adds an item keyed by `item.record`; queries see it after the next Commit().
  void Insert(const GridItem& item);
  // Removes the item of `record` at once. No-op when absent.
  void Remove(uint32_t record);
  bool Contains(uint32_t record) const;
  // Sorts pending inserts into their cells and compacts blocks with many dead items.
  void Commit();
  bool needsCommit() const { return !m_dirtyBlocks.empty(); }

  // Calls visit(const GridItem&) for every live item whose bounding box meets [lo, hi].
  template <class Visit>
  void Query(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const;

  size_t size() const { return m_liveCount; }
  // Heap bytes the grid holds (capacity, not size).
  size_t MemoryBytes() const;

 private:
  static constexpr int kBlockBits = 3;
  static constexpr int kBlockSize = 1 << kBlockBits;
  static constexpr int kBlockCells = kBlockSize * kBlockSize * kBlockSize;
  static constexpr uint32_t kLargeBlock = ~0u;

  struct Block {
    glm::ivec3 origin{0};                       // first cell of the block
    std::vector<GridItem> items;                // sorted by cell up to `sorted`, pending after
    std::vector<uint32_t> cellStart;            // kBlockCells + 1 offsets into items
    glm::ivec3 occupiedLo{kBlockSize};          // bounds of the non-empty cells, block space
    glm::ivec3 occupiedHi{-1};
    uint32_t sorted = 0;
    uint32_t dead = 0;
    bool dirty = false;
  };
  struct Location {
    uint32_t block = kLargeBlock;
    uint32_t slot = ~0u;
  };

  static uint64_t BlockKey(const glm::ivec3& block);
  glm::ivec3 CellOf(const glm::vec3& point) const;
  void Rebuild(uint32_t blockIndex);
  void MarkDirty(uint32_t blockIndex);

  float m_cellSize;
  float m_inverseCellSize;
  glm::vec3 m_maxHalf{0.0f};  // largest bounding half size of a gridded item
  std::vector<Block> m_blocks;
  std::unordered_map<uint64_t, uint32_t> m_blockIndex;
  std::vector<GridItem> m_large;
  std::vector<Location> m_locations;  // by record
  std::vector<uint32_t> m_dirtyBlocks;
  std::vector<uint32_t> m_scratchCounts;
  std::vector<GridItem> m_scratchItems;
  size_t m_liveCount = 0;
  uint32_t m_largeDead = 0;
};

template <class Visit>
void StaticGrid::Query(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const {
  for (const GridItem& item : m_large) {
    if (item.flags & GridItem::kDead) continue;
    if (glm::any(glm::greaterThan(glm::abs(item.center - (lo + hi) * 0.5f),
                                  item.aabbHalf + (hi - lo) * 0.5f))) {
      continue;
    }
    visit(item);
  }
  if (m_blocks.empty()) return;
  const glm::ivec3 cellLo = CellOf(lo - m_maxHalf);
  const glm::ivec3 cellHi = CellOf(hi + m_maxHalf);
  const glm::ivec3 blockLo = cellLo >> kBlockBits;
  const glm::ivec3 blockHi = cellHi >> kBlockBits;
  for (int bz = blockLo.z; bz <= blockHi.z; ++bz) {
    for (int by = blockLo.y; by <= blockHi.y; ++by) {
      for (int bx = blockLo.x; bx <= blockHi.x; ++bx) {
        const auto found = m_blockIndex.find(BlockKey({bx, by, bz}));
        if (found == m_blockIndex.end()) continue;
        const Block& block = m_blocks[found->second];
        const glm::ivec3 from = glm::max(cellLo - block.origin, block.occupiedLo);
        const glm::ivec3 to = glm::min(cellHi - block.origin, block.occupiedHi);
        if (from.x > to.x || from.y > to.y || from.z > to.z) continue;
        const GridItem* items = block.items.data();
        for (int z = from.z; z <= to.z; ++z) {
          for (int y = from.y; y <= to.y; ++y) {
            const int row = (z * kBlockSize + y) * kBlockSize;
            const uint32_t end = block.cellStart[static_cast<size_t>(row + to.x + 1)];
            for (uint32_t i = block.cellStart[static_cast<size_t>(row + from.x)]; i < end; ++i) {
              const GridItem& item = items[i];
              if ((item.flags & GridItem::kDead) ||
                  item.center.x - item.aabbHalf.x > hi.x || item.center.x + item.aabbHalf.x < lo.x ||
                  item.center.y - item.aabbHalf.y > hi.y || item.center.y + item.aabbHalf.y < lo.y ||
                  item.center.z - item.aabbHalf.z > hi.z || item.center.z + item.aabbHalf.z < lo.z) {
                continue;
              }
              visit(item);
            }
          }
        }
      }
    }
  }
}

}  // namespace engine::detail
