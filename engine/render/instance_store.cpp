#include "engine/render/instance_store.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_projection.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

uint32_t PackUnorm(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(
        std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

uint32_t PackEmission(const Color& e) {
  const float strongest = std::max({e.r, e.g, e.b, 0.0f});
  if (!(strongest > 0.0f)) return 0;
  const float strength = std::min(strongest, kEmissionRange);
  return PackUnorm(e.r / strongest, e.g / strongest, e.b / strongest, strength / kEmissionRange);
}

// Culling uses the largest of the meshes' radii, so that a renderer whose mesh changed out of
// view (and is only noticed once in view) is never culled for its old, smaller mesh.
float MaxMeshRadius() {
  static const float radius = [] {
    float r = 0.0f;
    for (int m = 0; m < kPrimitiveMeshCount; ++m) {
      r = std::max(r, PrimitiveMeshData(static_cast<PrimitiveMesh>(m)).boundingRadius);
    }
    return r;
  }();
  return radius;
}

// Grows `index` so that `at` is a valid position.
void EnsureIndex(std::vector<uint32_t>& index, uint32_t at) {
  if (index.size() <= at) index.resize(std::max<size_t>(at + 1, index.size() * 2), kNone);
}

}  // namespace

void InstanceBatch::TakeDirtySlots(std::vector<uint32_t>& out) {
  out.clear();
  out.swap(m_dirty);
  for (const uint32_t slot : out) {
    if (slot < m_isDirty.size()) m_isDirty[slot] = 0;
  }
  // Slots past the end went with an erase; the caller only needs the live ones.
  std::erase_if(out, [this](uint32_t slot) { return slot >= m_records.size(); });
}

void InstanceBatch::MarkDirty(uint32_t slot) {
  ++m_version;
  if (slot >= m_isDirty.size()) m_isDirty.resize(slot + 1, 0);
  if (m_isDirty[slot]) return;
  m_isDirty[slot] = 1;
  m_dirty.push_back(slot);
}

uint32_t InstanceBatch::Push(uint32_t owner) {
  const auto slot = static_cast<uint32_t>(m_records.size());
  m_records.emplace_back();
  m_bounds.emplace_back(0.0f);
  m_owners.push_back(owner);
  ++m_boundsVersion;
  MarkDirty(slot);
  return slot;
}

uint32_t InstanceBatch::Erase(uint32_t slot) {
  ++m_version;
  ++m_boundsVersion;
  const auto last = static_cast<uint32_t>(m_records.size() - 1);
  uint32_t moved = kNone;
  if (slot != last) {
    m_records[slot] = m_records[last];
    m_bounds[slot] = m_bounds[last];
    m_owners[slot] = m_owners[last];
    moved = m_owners[slot];
    MarkDirty(slot);
  }
  m_records.pop_back();
  m_bounds.pop_back();
  m_owners.pop_back();
  return moved;
}

void InstanceBatch::Cull(const Frustum& frustum, std::vector<uint32_t>& visible) const {
  visible.clear();
  visible.reserve(m_bounds.size());
  const auto& p = frustum.planes;
  const size_t count = m_bounds.size();
  for (size_t i = 0; i < count; ++i) {
    const glm::vec4& s = m_bounds[i];
    bool inside = true;
    for (int k = 0; k < 6 && inside; ++k) {
      inside = p[static_cast<size_t>(k)].x * s.x + p[static_cast<size_t>(k)].y * s.y +
                   p[static_cast<size_t>(k)].z * s.z + p[static_cast<size_t>(k)].w >=
               -s.w;
    }
    if (inside) visible.push_back(static_cast<uint32_t>(i));
  }
}

struct InstanceStore::Tracked {
  MeshDrawer* renderer = nullptr;  // valid while it is in the live list
  Handle handle;
  Handle object;
  uint32_t materialVersion = 0;
  uint8_t hiddenFaces = 0;
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  uint32_t slot = kNone;
  uint32_t nextOnObject = kNone;
  uint32_t seen = 0;
  uint32_t checked = 0;  // the Sync round in which its material was last looked at
  bool live = false;
};

struct InstanceStore::State {
  std::vector<Tracked> pool;
  std::vector<uint32_t> freeEntries;
  std::vector<uint32_t> mirror;      // pool entry for each position of the live list
  std::vector<uint32_t> byRenderer;  // pool entry by the renderer's handle index
  std::vector<uint32_t> byObject;    // first pool entry by the scene object's handle index
  TransformWatchList watch;
  struct Moved {
    Transform* transform;
    Handle object;
    uint32_t entry;
  };
  std::vector<Moved> moved;
  uint32_t round = 0;
};

InstanceStore::InstanceStore() : m_state(std::make_unique<State>()) {}

InstanceStore::~InstanceStore() = default;

size_t InstanceStore::instanceCount() const {
  size_t count = 0;
  for (const InstanceBatch& b : m_batches) count += b.size();
  return count;
}

uint32_t InstanceStore::Add(MeshDrawer& renderer) {
  State& s = *m_state;
  uint32_t entry;
  if (!s.freeEntries.empty()) {
    entry = s.freeEntries.back();
    s.freeEntries.pop_back();
  } else {
    entry = static_cast<uint32_t>(s.pool.size());
    s.pool.emplace_back();
  }
  Tracked& t = s.pool[entry];
  t = Tracked{};
  t.renderer = &renderer;
  t.handle = renderer.handle();
  SceneObject& object = renderer.object();
  t.object = object.handle();
  t.mesh = renderer.mesh;
  t.live = true;
  t.seen = s.round;
  t.checked = s.round;
  t.slot = batch(t.mesh).Push(entry);

  EnsureIndex(s.byRenderer, t.handle.index);
  s.byRenderer[t.handle.index] = entry;
  EnsureIndex(s.byObject, t.object.index);
  // A stale chain (an object that went, whose index came back) is dropped here.
  const uint32_t head = s.byObject[t.object.index];
  t.nextOnObject = head != kNone && s.pool[head].object == t.object ? head : kNone;
  s.byObject[t.object.index] = entry;
  s.watch.Watch(object.transform());

  WriteTransform(entry, object.transform().localToWorldMatrix());
  WriteMaterial(entry);
  return entry;
}

void InstanceStore::Remove(uint32_t entry) {
  State& s = *m_state;
  Tracked& t = s.pool[entry];
  const uint32_t moved = batch(t.mesh).Erase(t.slot);
  if (moved != kNone) s.pool[moved].slot = t.slot;

  if (s.byRenderer[t.handle.index] == entry) s.byRenderer[t.handle.index] = kNone;
  // Unlink from the object's chain.
  uint32_t* link = &s.byObject[t.object.index];
  while (*link != kNone && *link != entry) link = &s.pool[*link].nextOnObject;
  if (*link == entry) *link = t.nextOnObject;
  const uint32_t head = s.byObject[t.object.index];
  const bool othersOnObject = head != kNone && s.pool[head].object == t.object;
  // The object may be gone already; only a living one is told to stop reporting its moves.
  if (!othersOnObject) {
    if (auto* object = static_cast<SceneObject*>(detail::Resolve(t.object))) {
      s.watch.Unwatch(object->transform());
    }
  }
  t = Tracked{};
  s.freeEntries.push_back(entry);
}

void InstanceStore::WriteTransform(uint32_t entry, const glm::mat4& m) {
  Tracked& t = m_state->pool[entry];
  InstanceBatch& b = batch(t.mesh);
  InstanceRecord& r = b.m_records[t.slot];
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) r.rows[row][column] = m[column][row];
  }
  const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                          glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                          glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
  b.m_bounds[t.slot] = glm::vec4(glm::vec3(m[3]), MaxMeshRadius() * scale);
  ++b.m_boundsVersion;
  b.MarkDirty(t.slot);
}

void InstanceStore::WriteMaterial(uint32_t entry) {
  Tracked& t = m_state->pool[entry];
  InstanceBatch& b = batch(t.mesh);
  const Material& material = t.renderer->material;
  const Color c = material.color();
  InstanceRecord& r = b.m_records[t.slot];
  r.color = PackUnorm(c.r, c.g, c.b, c.a);
  r.emission = PackEmission(material.emission());
  r.hiddenFaces = t.renderer->hiddenFaces;
  t.materialVersion = material.version();
  t.hiddenFaces = t.renderer->hiddenFaces;
  b.MarkDirty(t.slot);
}

void InstanceStore::Relocate(uint32_t entry, PrimitiveMesh mesh) {
  State& s = *m_state;
  Tracked& t = s.pool[entry];
  const uint32_t moved = batch(t.mesh).Erase(t.slot);
  if (moved != kNone) s.pool[moved].slot = t.slot;
  t.mesh = mesh;
  t.slot = batch(mesh).Push(entry);
  WriteTransform(entry, t.renderer->transform().localToWorldMatrix());
  WriteMaterial(entry);
}

bool InstanceStore::CheckForChanges(uint32_t entry, InstanceSyncStats& stats) {
  Tracked& t = m_state->pool[entry];
  t.checked = m_state->round;
  const MeshDrawer& renderer = *t.renderer;
  if (renderer.mesh != t.mesh) {
    Relocate(entry, renderer.mesh);
    ++stats.recoloured;
    return true;
  }
  if (renderer.material.version() != t.materialVersion || renderer.hiddenFaces != t.hiddenFaces) {
    WriteMaterial(entry);
    ++stats.recoloured;
  }
  return false;
}

bool InstanceStore::RefreshMaterials(PrimitiveMesh mesh, const std::vector<uint32_t>& slots,
                                     InstanceSyncStats& stats) {
  State& s = *m_state;
  const InstanceBatch& b = batch(mesh);
  constexpr size_t kAhead = 8;
  bool relocated = false;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (k + kAhead < slots.size() && slots[k + kAhead] < b.m_owners.size()) {
      const char* ahead =
          reinterpret_cast<const char*>(s.pool[b.m_owners[slots[k + kAhead]]].renderer);
      __builtin_prefetch(ahead + 64);
      __builtin_prefetch(ahead + 128);
    }
    if (slots[k] >= b.m_owners.size()) continue;
    const uint32_t entry = b.m_owners[slots[k]];
    if (s.pool[entry].checked == s.round) continue;
    relocated = CheckForChanges(entry, stats) || relocated;
  }
  return relocated;
}

void InstanceStore::RefreshAllMaterials(InstanceSyncStats& stats) {
  State& s = *m_state;
  for (const uint32_t entry : s.mirror) {
    if (s.pool[entry].checked != s.round) CheckForChanges(entry, stats);
  }
}

InstanceSyncStats InstanceStore::Sync() {
  State& s = *m_state;
  InstanceSyncStats stats;
  const std::vector<MeshDrawer*>& live = MeshDrawer::enabledRenderers();
  ++s.round;

  // The live list only changes where renderers came or went, so most of it matches the
  // positions of the last Sync and needs no lookup.
  size_t i = 0;
  const size_t common = std::min(live.size(), s.mirror.size());
  // The walk reads no renderer: the engine's handle table tells whether the renderer at a
  // matching address is still the one tracked (a destroyed one's memory may hold a new one).
  for (; i < common; ++i) {
    const Tracked& t = s.pool[s.mirror[i]];
    if (t.renderer != live[i] || detail::Resolve(t.handle) != live[i]) break;
  }

  if (i < live.size() || i < s.mirror.size()) {
    // From the first difference on: find the known renderers by handle, drop the ones that
    // went, then add the new ones.
    std::vector<uint32_t> found(live.size() - i, kNone);
    for (size_t j = i; j < live.size(); ++j) {
      const Handle h = live[j]->handle();
      if (h.index < s.byRenderer.size() && s.byRenderer[h.index] != kNone) {
        const uint32_t entry = s.byRenderer[h.index];
        if (s.pool[entry].handle == h && s.pool[entry].renderer == live[j]) {
          s.pool[entry].seen = s.round;
          found[j - i] = entry;
        }
      }
    }
    for (size_t j = i; j < s.mirror.size(); ++j) {
      const uint32_t entry = s.mirror[j];
      if (s.pool[entry].live && s.pool[entry].seen != s.round) {
        Remove(entry);
        ++stats.removed;
      }
    }
    s.mirror.resize(live.size());
    for (size_t j = i; j < live.size(); ++j) {
      uint32_t entry = found[j - i];
      if (entry == kNone) {
        entry = Add(*live[j]);
        ++stats.added;
      }
      s.mirror[j] = entry;
    }
  }

  constexpr size_t kAhead = 16;
  // Moved transforms are gathered first, so that their records can be fetched ahead.
  s.moved.clear();
  s.watch.Drain([&](Transform& transform) {
    const Handle object = transform.object().handle();
    if (object.index >= s.byObject.size()) return;
    const uint32_t entry = s.byObject[object.index];
    if (entry == kNone) return;
    __builtin_prefetch(&s.pool[entry]);
    s.moved.push_back({&transform, object, entry});
  });
  for (size_t k = 0; k < s.moved.size(); ++k) {
    if (k + kAhead < s.moved.size()) {
      const Tracked& ahead = s.pool[s.moved[k + kAhead].entry];
      if (ahead.slot != kNone) {
        __builtin_prefetch(&batch(ahead.mesh).m_records[ahead.slot], 1);
        __builtin_prefetch(&batch(ahead.mesh).m_bounds[ahead.slot], 1);
      }
    }
    const State::Moved& m = s.moved[k];
    for (uint32_t entry = m.entry; entry != kNone; entry = s.pool[entry].nextOnObject) {
      if (s.pool[entry].object != m.object) break;
      WriteTransform(entry, m.transform->localToWorldMatrix());
      ++stats.moved;
    }
  }
  return stats;
}

}  // namespace engine
