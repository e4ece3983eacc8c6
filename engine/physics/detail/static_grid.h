#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/world_shape.h"

namespace engine::detail {

// One static collider as the grid receives it.
struct GridItem {
  WorldShape shape;
  uint32_t record = 0;  // the physics world's collider record, below 2^24
  uint32_t serial = 0;  // stable order of results
  uint8_t layer = 0;
};

// A loose uniform grid over static colliders. Each item sits in the one cell that holds its
// centre, so it is found once per query; queries widen their box by the largest half size in
// the grid. Cells are grouped in blocks of 16 x 4 x 16 whose items are stored contiguously, cell
// by cell, so that a query reads a few contiguous runs; what the first look needs (bounds,
// serial, record, layer) is kept apart from the full shape. Inserts wait in their block until
// Commit(); removals mark the item dead at once and blocks are compacted lazily. Items too
// large for a cell, or far out, go to a short list that every query scans.
class StaticGrid {
  struct Hot;
  struct Cold;

 public:
  // What a query hands its visitor: bounds and identity at once, the full shape on request.
  class Hit {
   public:
    uint32_t record() const { return m_hot->meta & kRecordMask; }
    uint32_t serial() const { return m_hot->serial; }
    int layer() const { return static_cast<int>((m_hot->meta >> kLayerShift) & 31u); }
    // A box whose own axes are the world's: its bounds are the shape.
    bool axisAligned() const { return m_hot->meta & kAxisAligned; }
    const glm::vec3& center() const { return m_hot->center; }
    const glm::vec3& aabbHalf() const { return m_hot->aabbHalf; }
    WorldShape Shape() const {
      return {m_hot->center, m_cold->halfExtents, m_cold->rotation, m_cold->kind};
    }

   private:
    friend class StaticGrid;
    Hit(const Hot& hot, const Cold& cold) : m_hot(&hot), m_cold(&cold) {}
    const Hot* m_hot;
    const Cold* m_cold;
  };

  explicit StaticGrid(float cellSize = 1.0f);

  // Adds an item keyed by `item.record`; queries see it after the next Commit().
  void Insert(const GridItem& item);
  // Removes the item of `record` at once. No-op when absent.
  void Remove(uint32_t record);
  bool Contains(uint32_t record) const;
  // The shape of `record`'s item; false when absent.
  bool Find(uint32_t record, WorldShape& shape) const;
  // Sorts pending inserts into their cells and compacts blocks with many dead items.
  void Commit();

  // Calls visit(const Hit&) for every live item whose bounding box meets [lo, hi].
  template <class Visit>
  void Query(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const;
  // Appends (serial << 32 | record) for every live item on a layer of `layerMask` that the
  // sphere touches. Cells wholly inside the sphere take their items untested.
  void QuerySphere(const glm::vec3& center, float radius, uint32_t layerMask,
                   std::vector<uint64_t>& out) const;

  size_t size() const { return m_liveCount; }
  // Layers that have ever had an item here.
  uint32_t layers() const { return m_layers; }

 private:
  // Blocks are wide and flat: the figures lie on the track, a few cubes high.
  static constexpr int kShiftX = 4;
  static constexpr int kShiftY = 2;
  static constexpr int kShiftZ = 4;
  static constexpr int kSizeX = 1 << kShiftX;
  static constexpr int kSizeY = 1 << kShiftY;
  static constexpr int kSizeZ = 1 << kShiftZ;
  static constexpr int kBlockCells = kSizeX * kSizeY * kSizeZ;
  static glm::ivec3 BlockOf(const glm::ivec3& cell) {
    return {cell.x >> kShiftX, cell.y >> kShiftY, cell.z >> kShiftZ};
  }
  static constexpr uint32_t kLargeBlock = ~0u;
  static constexpr uint32_t kRecordMask = (1u << 24) - 1;
  static constexpr int kLayerShift = 24;
  static constexpr uint32_t kAxisAligned = 1u << 29;
  static constexpr uint32_t kDead = 1u << 30;
  static constexpr uint64_t kNoKey = ~uint64_t{0};
  // Cells beyond this (about a million cells out) are not gridded; their items go to the list.
  static constexpr float kCellLimit = float(1 << 20);

  struct Hot {
    glm::vec3 center;
    glm::vec3 aabbHalf;
    uint32_t serial;
    uint32_t meta;  // record, layer and flags
  };
  struct Cold {
    glm::vec3 halfExtents;
    glm::quat rotation;
    ShapeKind kind;
    uint16_t cell;  // index in its block
  };
  struct Block {
    glm::ivec3 origin{0};             // first cell of the block
    std::vector<Hot> hot;             // sorted by cell up to the last rebuild, pending after
    std::vector<Cold> cold;           // alongside
    std::vector<uint32_t> cellStart;  // kBlockCells + 1 offsets into the items
    glm::ivec3 occupiedLo{kSizeX};    // bounds of the non-empty cells, block space
    glm::ivec3 occupiedHi{-1};
    uint32_t dead = 0;
    bool dirty = false;
  };
  struct Location {
    uint32_t block = kLargeBlock;
    uint32_t slot = ~0u;
  };
  struct Slot {
    uint64_t key = kNoKey;
    uint32_t block = 0;
  };

  static uint64_t BlockKey(const glm::ivec3& block);
  glm::ivec3 CellOf(const glm::vec3& point) const;
  const Block* FindBlock(const glm::ivec3& block) const;
  uint32_t FindOrAddBlock(const glm::ivec3& block);
  void Rebuild(uint32_t blockIndex);
  void MarkDirty(uint32_t blockIndex);
  // Calls visit(block, from, to) for every block with items whose cells, in block space
  // [from, to], may hold an item meeting [lo, hi].
  template <class Visit>
  void ForEachBlockMeeting(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const;
  template <class Visit>
  static void Scan(const Hot* hot, const Cold* cold, uint32_t from, uint32_t to,
                   const glm::vec3& lo, const glm::vec3& hi, Visit& visit);

  float m_cellSize;
  float m_inverseCellSize;
  glm::vec3 m_maxHalf{0.0f};     // largest bounding half size of a gridded item
  glm::ivec3 m_cellLo{1 << 30};  // bounds of every cell ever used
  glm::ivec3 m_cellHi{-(1 << 30)};
  uint32_t m_layers = 0;
  std::vector<Block> m_blocks;
  std::vector<Slot> m_table;  // open addressing, block coordinates to blocks
  std::vector<Hot> m_largeHot;
  std::vector<Cold> m_largeCold;
  std::vector<Location> m_locations;  // by record
  std::vector<uint32_t> m_dirtyBlocks;
  std::vector<uint32_t> m_scratchCounts;
  size_t m_liveCount = 0;
  uint32_t m_largeDead = 0;
};

inline glm::ivec3 StaticGrid::CellOf(const glm::vec3& point) const {
  // Clamped first, so that the truncation below stays in range; floor without a library call.
  const glm::vec3 scaled =
      glm::clamp(point * m_inverseCellSize, glm::vec3(-kCellLimit), glm::vec3(kCellLimit));
  const glm::ivec3 truncated(scaled);
  return truncated - glm::ivec3(glm::lessThan(scaled, glm::vec3(truncated)));
}

template <class Visit>
inline void StaticGrid::Scan(const Hot* hot, const Cold* cold, uint32_t from, uint32_t to,
                             const glm::vec3& lo, const glm::vec3& hi, Visit& visit) {
  for (uint32_t i = from; i < to; ++i) {
    const Hot& item = hot[i];
    if ((item.meta & kDead) || item.center.x - item.aabbHalf.x > hi.x ||
        item.center.x + item.aabbHalf.x < lo.x || item.center.y - item.aabbHalf.y > hi.y ||
        item.center.y + item.aabbHalf.y < lo.y || item.center.z - item.aabbHalf.z > hi.z ||
        item.center.z + item.aabbHalf.z < lo.z) {
      continue;
    }
    visit(Hit(item, cold[i]));
  }
}

template <class Visit>
void StaticGrid::ForEachBlockMeeting(const glm::vec3& lo, const glm::vec3& hi,
                                     Visit&& visit) const {
  if (m_blocks.empty()) return;
  const glm::ivec3 cellLo = glm::max(CellOf(lo - m_maxHalf), m_cellLo);
  const glm::ivec3 cellHi = glm::min(CellOf(hi + m_maxHalf), m_cellHi);
  if (cellLo.x > cellHi.x || cellLo.y > cellHi.y || cellLo.z > cellHi.z) return;
  const glm::ivec3 blockLo = BlockOf(cellLo);
  const glm::ivec3 blockHi = BlockOf(cellHi);
  for (int bz = blockLo.z; bz <= blockHi.z; ++bz) {
    for (int by = blockLo.y; by <= blockHi.y; ++by) {
      for (int bx = blockLo.x; bx <= blockHi.x; ++bx) {
        const Block* block = FindBlock({bx, by, bz});
        if (!block) continue;
        const glm::ivec3 from = glm::max(cellLo - block->origin, block->occupiedLo);
        const glm::ivec3 to = glm::min(cellHi - block->origin, block->occupiedHi);
        if (from.x > to.x || from.y > to.y || from.z > to.z) continue;
        visit(*block, from, to);
      }
    }
  }
}

template <class Visit>
void StaticGrid::Query(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const {
  Scan(m_largeHot.data(), m_largeCold.data(), 0, static_cast<uint32_t>(m_largeHot.size()), lo, hi,
       visit);
  // The runs of items are gathered and fetched ahead first, so that their cache misses
  // overlap instead of following one another.
  struct Run {
    const Block* block;
    uint32_t from;
    uint32_t to;
  };
  constexpr int kRuns = 64;
  Run runs[kRuns];
  int count = 0;
  auto scanRuns = [&] {
    for (int i = 0; i < count; ++i) {
      Scan(runs[i].block->hot.data(), runs[i].block->cold.data(), runs[i].from, runs[i].to, lo, hi,
           visit);
    }
    count = 0;
  };
  ForEachBlockMeeting(
      lo, hi, [&](const Block& block, const glm::ivec3& from, const glm::ivec3& to) {
        const uint32_t* starts = block.cellStart.data();
        for (int z = from.z; z <= to.z; ++z) {
          for (int y = from.y; y <= to.y; ++y) {
            const int row = (z * kSizeY + y) * kSizeX;
            const uint32_t first = starts[row + from.x];
            const uint32_t last = starts[row + to.x + 1];
            if (first == last) continue;
            const char* begin = reinterpret_cast<const char*>(block.hot.data() + first);
            const char* end = reinterpret_cast<const char*>(block.hot.data() + last);
            for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line);
            runs[count++] = {&block, first, last};
            if (count == kRuns) scanRuns();
          }
        }
      });
  scanRuns();
}

}  // namespace engine::detail
