#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/mesh_drawer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/scene/object.h"

namespace engine {

struct Frustum;

// One renderer as the GPU reads it: four RGBA32UI texels.
struct InstanceRecord {
  float rows[3][4];          // the first three rows of the object-to-world matrix
  uint32_t color = 0;        // main colour, RGBA8
  uint32_t emission = 0;     // RGB8 direction and a strength byte (see kEmissionRange)
  uint32_t hiddenFaces = 0;  // CubeFace bits
  uint32_t unused = 0;
};
static_assert(sizeof(InstanceRecord) == 64);

// The strongest emission channel an instance can carry; stronger ones are clipped.
inline constexpr float kEmissionRange = 4.0f;

// The renderers of one mesh, packed densely: slot i holds one renderer's record and its
// world-space bounding sphere.
class InstanceBatch {
 public:
  size_t size() const { return m_records.size(); }
  const std::vector<InstanceRecord>& records() const { return m_records; }
  const std::vector<glm::vec4>& bounds() const { return m_bounds; }
  // Slots written since the last TakeDirtySlots, unsorted, each once.
  const std::vector<uint32_t>& dirtySlots() const { return m_dirty; }
  void TakeDirtySlots(std::vector<uint32_t>& out);
  // Rises with every change to the batch.
  uint64_t version() const { return m_version; }
  // Rises when a slot is added, removed or moved, not when only a colour changes.
  uint64_t boundsVersion() const { return m_boundsVersion; }

  // The slots whose bounding spheres meet `frustum`, in slot order.
  void Cull(const Frustum& frustum, std::vector<uint32_t>& visible) const;

 private:
  friend class InstanceStore;
  uint32_t Push(uint32_t owner);
  // Moves the last slot into `slot`; returns the owner that moved, or UINT32_MAX.
  uint32_t Erase(uint32_t slot);
  void MarkDirty(uint32_t slot);

  std::vector<InstanceRecord> m_records;
  std::vector<glm::vec4> m_bounds;
  std::vector<uint32_t> m_owners;  // tracking entry per slot
  std::vector<uint8_t> m_isDirty;
  std::vector<uint32_t> m_dirty;
  uint64_t m_version = 0;
  uint64_t m_boundsVersion = 0;
};

// What one Sync found.
struct InstanceSyncStats {
  int added = 0;
  int removed = 0;
  int moved = 0;       // transforms that changed
  int recoloured = 0;  // materials or hidden faces that changed
};

// Follows every enabled MeshDrawer and keeps its instance record up to date while touching
// only what changed. Sync finds the renderers that were enabled or disabled (a walk over the
// engine's list of them that reads no renderer) and those whose transforms moved (through a
// TransformWatchList). A renderer's mesh, material and hidden faces are looked at only when it is
// about to be drawn (RefreshMaterials on the slots that passed the frustum test), so a resting cube
// out of view costs nothing and one in view costs a version check.
class InstanceStore {
 public:
  InstanceStore();
  ~InstanceStore();
  InstanceStore(const InstanceStore&) = delete;
  InstanceStore& operator=(const InstanceStore&) = delete;

  // Brings membership and placement up to date; once per frame before culling.
  InstanceSyncStats Sync();
  // Brings the records of these slots of one batch up to date with their renderers' materials
  // and meshes, once per slot per Sync. A renderer whose mesh changed moves to the other batch,
  // which moves slots: then it returns true and slot lists of this frame are out of date.
  bool RefreshMaterials(PrimitiveMesh mesh, const std::vector<uint32_t>& slots,
                        InstanceSyncStats& stats);
  // The same for every slot of every batch (tests and headless checks).
  void RefreshAllMaterials(InstanceSyncStats& stats);

  const InstanceBatch& batch(PrimitiveMesh mesh) const {
    return m_batches[static_cast<size_t>(mesh)];
  }
  InstanceBatch& batch(PrimitiveMesh mesh) { return m_batches[static_cast<size_t>(mesh)]; }
  size_t instanceCount() const;

 private:
  struct Tracked;
  struct State;

  uint32_t Add(MeshDrawer& renderer);
  void Remove(uint32_t entry);
  void WriteTransform(uint32_t entry, const glm::mat4& localToWorld);
  void WriteMaterial(uint32_t entry);
  void Relocate(uint32_t entry, PrimitiveMesh mesh);
  bool CheckForChanges(uint32_t entry, InstanceSyncStats& stats);

  std::array<InstanceBatch, kPrimitiveMeshCount> m_batches;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
