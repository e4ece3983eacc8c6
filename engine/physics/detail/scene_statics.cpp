// Static colliders: the grids that answer queries and trigger pairs, and the Bullet objects
// (chunk compounds of small boxes, single objects for the rest) that solid bodies hit.

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

// Edge of the cubic regions whose small static boxes share one compound object. The compounds
// keep no tree of their children: adding and removing a cube stays a push and a swap, and a
// body near a chunk tests its few hundred children's bounds directly.
constexpr float kChunkSize = 8.0f;
// Boxes up to this half size join a chunk; larger ones get an object of their own. Figures
// are built of cubes a few units across: each as an object of its own, they would cost Bullet
// a pass over thousands of objects every step.
constexpr float kChunkBoxLimit = 2.0f;
// Chunk coordinates and materials must fit their key; other boxes get an object of their own.
constexpr float kChunkReach = 2.5e5f;
constexpr uint16_t kChunkMaterials = 1u << 11;

uint64_t ChunkKey(const glm::ivec3& cell, uint8_t layer, uint16_t material) {
  auto bits = [](int value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
  return bits(cell.x) | (bits(cell.y) << 16) | (bits(cell.z) << 32) | (uint64_t{layer} << 48) |
         (uint64_t{material} << 53);
}

}  // namespace

size_t BoxKeyHash::operator()(const BoxKey& key) const {
  uint64_t h = (uint64_t{key.x} << 32) ^ key.y;
  h = h * 0x9E3779B97F4A7C15ull ^ (uint64_t{key.z} << 16) ^ (uint64_t{key.material} << 5) ^
      key.layer;
  return static_cast<size_t>(h ^ (h >> 29));
}

void PhysicsScene::PlaceStatic(uint32_t id, const WorldShape& shape) {
  ColliderRecord& record = m_records[id];
  (record.trigger ? m_triggerGrid : m_solidGrid).Insert({shape, id, record.serial, record.layer});
  if (!record.trigger) {
    const bool small = shape.kind == ShapeKind::Box && record.material < kChunkMaterials &&
                       glm::all(glm::lessThanEqual(shape.halfExtents, glm::vec3(kChunkBoxLimit))) &&
                       glm::all(glm::lessThan(glm::abs(shape.center), glm::vec3(kChunkReach)));
    if (small) {
      AddToChunk(id, shape);
    } else {
      AddSingle(id, shape);
    }
  }
  record.placed = true;
}

void PhysicsScene::UnplaceStatic(uint32_t id) {
  ColliderRecord& record = m_records[id];
  if (!record.placed) return;
  (record.trigger ? m_triggerGrid : m_solidGrid).Remove(id);
  if (record.chunk != kNone) RemoveFromChunk(id);
  if (record.single != kNone) RemoveSingle(id);
  record.placed = false;
}

void PhysicsScene::RemoveStatic(uint32_t id) {
  UnplaceStatic(id);
  Collider* collider = m_colliderOf[id];
  SceneObject& object = collider->object();
  for (const auto& component : object.components()) {
    const auto* other = ComponentCast<const Collider>(component.get());
    if (other && other != collider && other->m_record != kNone &&
        m_records[other->m_record].body == kNone) {
      return;
    }
  }
  m_watch.Unwatch(object.transform());
}

void PhysicsScene::MoveStatic(uint32_t id) {
  ColliderRecord& record = m_records[id];
  Collider& collider = *m_colliderOf[id];
  if (FindBody(collider)) {
    // Moved under a body: it joins that body at this flush.
    Unregister(collider);
    Enqueue(collider);
    return;
  }
  const uint8_t layer = static_cast<uint8_t>(collider.object().layer());
  WorldShape shape;
  const bool placeable = ComputeShape(collider, shape);
  if (placeable && record.single != kNone && layer == record.layer) {
    Single& single = m_singles[record.single];
    if (single.kind == shape.kind && single.halfExtents == shape.halfExtents) {
      // A sliding roadblock keeps its Bullet object and contacts; only the grid entry moves.
      StaticGrid& grid = record.trigger ? m_triggerGrid : m_solidGrid;
      grid.Remove(id);
      grid.Insert({shape, id, record.serial, record.layer});
      single.object->setWorldTransform(ToBt(Pose{shape.center, shape.rotation}));
      m_world->updateSingleAabb(single.object.get());
      return;
    }
  }
  UnplaceStatic(id);
  record.layer = layer;
  if (placeable) PlaceStatic(id, shape);
}

void PhysicsScene::DrainMovedStatics() {
  m_watch.Drain([this](Transform& transform) {
    for (const auto& component : transform.object().components()) {
      auto* collider = ComponentCast<Collider>(component.get());
      if (!collider || collider->m_record == kNone) continue;
      if (m_records[collider->m_record].body != kNone) continue;
      MoveStatic(collider->m_record);
    }
  });
}

btBoxShape* PhysicsScene::SharedBox(const glm::vec3& halfExtents, uint8_t layer,
                                    uint16_t material) {
  const BoxKey key{std::bit_cast<uint32_t>(halfExtents.x), std::bit_cast<uint32_t>(halfExtents.y),
                   std::bit_cast<uint32_t>(halfExtents.z), material, layer};
  auto& shape = m_sharedBoxes[key];
  if (!shape) {
    shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
    shape->setUserIndex(layer);
    shape->setUserIndex2(material);
  }
  return shape.get();
}

void PhysicsScene::AddToChunk(uint32_t id, const WorldShape& shape) {
  ColliderRecord& record = m_records[id];
  const glm::ivec3 cell(glm::floor(shape.center / kChunkSize));
  const auto [found, added] = m_chunkIndex.try_emplace(
      ChunkKey(cell, record.layer, record.material), static_cast<uint32_t>(m_chunks.size()));
  if (added) {
    Chunk& chunk = m_chunks.emplace_back();
    chunk.origin = glm::vec3(cell) * kChunkSize;
    chunk.layer = record.layer;
    chunk.material = record.material;
  }
  const uint32_t index = found->second;
  Chunk& chunk = m_chunks[index];
  record.chunk = index;
  record.slot = static_cast<uint32_t>(chunk.childRecords.size());
  chunk.childRecords.push_back(id);
  if (chunk.shape) {
    chunk.shape->addChildShape(ToBt(Pose{shape.center - chunk.origin, shape.rotation}),
                               SharedBox(shape.halfExtents, record.layer, record.material));
  } else if ((m_solidMoverMask >> record.layer) & 1u) {
    MakeChunkObject(chunk, index);
  }
  if (chunk.shape && !chunk.boundsDirty) {
    chunk.boundsDirty = true;
    m_dirtyChunks.push_back(index);
  }
}

void PhysicsScene::MakeChunkObject(Chunk& chunk, uint32_t index) {
  chunk.shape =
      std::make_unique<btCompoundShape>(false, static_cast<int>(chunk.childRecords.size()));
  for (uint32_t id : chunk.childRecords) {
    WorldShape shape;
    m_solidGrid.Find(id, shape);
    chunk.shape->addChildShape(ToBt(Pose{shape.center - chunk.origin, shape.rotation}),
                               SharedBox(shape.halfExtents, chunk.layer, chunk.material));
  }
  chunk.object = std::make_unique<btCollisionObject>();
  chunk.object->setCollisionShape(chunk.shape.get());
  chunk.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(chunk.origin)));
  chunk.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  chunk.object->setUserIndex(kOwnerChunk);
  chunk.object->setUserIndex2(static_cast<int>(index));
  if (!chunk.boundsDirty) {
    chunk.boundsDirty = true;
    m_dirtyChunks.push_back(index);
  }
}

void PhysicsScene::RemoveFromChunk(uint32_t id) {
  ColliderRecord& record = m_records[id];
  Chunk& chunk = m_chunks[record.chunk];
  const uint32_t slot = record.slot;
  // Bullet moves the last child into the hole, and so do we. The compound keeps its old
  // bounds, which are only too large: recomputing them over its children per removal is what
  // would cost.
  if (chunk.shape) chunk.shape->removeChildShapeByIndex(static_cast<int>(slot));
  chunk.childRecords[slot] = chunk.childRecords.back();
  m_records[chunk.childRecords[slot]].slot = slot;
  chunk.childRecords.pop_back();
  record.chunk = kNone;
  record.slot = kNone;
}

void PhysicsScene::CommitChunks() {
  for (uint32_t index : m_dirtyChunks) {
    Chunk& chunk = m_chunks[index];
    chunk.boundsDirty = false;
    if (!chunk.inWorld) {
      AddObject(*chunk.object, 1u << chunk.layer, m_layers.masks[chunk.layer]);
      chunk.inWorld = true;
    } else {
      m_world->updateSingleAabb(chunk.object.get());
    }
  }
  m_dirtyChunks.clear();
}

void PhysicsScene::AddSingle(uint32_t id, const WorldShape& shape) {
  ColliderRecord& record = m_records[id];
  uint32_t index;
  if (!m_freeSingles.empty()) {
    index = m_freeSingles.back();
    m_freeSingles.pop_back();
  } else {
    index = static_cast<uint32_t>(m_singles.size());
    m_singles.emplace_back();
  }
  Single& single = m_singles[index];
  single.record = id;
  single.kind = shape.kind;
  single.halfExtents = shape.halfExtents;
  single.shape = MakeBulletShape(shape.kind, shape.halfExtents, record.layer, record.material);
  single.object = std::make_unique<btCollisionObject>();
  single.object->setCollisionShape(single.shape.get());
  single.object->setWorldTransform(ToBt(Pose{shape.center, shape.rotation}));
  single.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  single.object->setUserIndex(kOwnerSingle);
  single.object->setUserIndex2(static_cast<int>(index));
  AddObject(*single.object, 1u << record.layer, m_layers.masks[record.layer]);
  record.single = index;
  record.slot = index;
}

void PhysicsScene::RemoveSingle(uint32_t id) {
  ColliderRecord& record = m_records[id];
  Single& single = m_singles[record.single];
  m_world->removeCollisionObject(single.object.get());
  single = Single{};
  m_freeSingles.push_back(record.single);
  record.single = kNone;
  record.slot = kNone;
}

void PhysicsScene::AddObject(btCollisionObject& object, uint32_t group, uint32_t mask) {
  m_world->addCollisionObject(&object, static_cast<int>(group), static_cast<int>(mask));
  // Sleeping static objects keep their bounds: the step never refreshes them.
  object.setActivationState(ISLAND_SLEEPING);
}

void PhysicsScene::RefreshFilters() {
  m_filtersDirty = false;
  btOverlappingPairCache* pairs = m_broadphase->getOverlappingPairCache();
  auto refresh = [&](btCollisionObject& object, uint32_t group, uint32_t mask) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    pairs->cleanProxyFromPairs(proxy, m_dispatcher.get());
  };
  for (Chunk& chunk : m_chunks) {
    if (chunk.inWorld) refresh(*chunk.object, 1u << chunk.layer, m_layers.masks[chunk.layer]);
  }
  // The solid bodies' masks are taken up again below; chunks they now meet get their objects.
  m_solidMoverMask = 0;
  for (Single& single : m_singles) {
    if (!single.object) continue;
    const uint8_t layer = m_records[single.record].layer;
    refresh(*single.object, 1u << layer, m_layers.masks[layer]);
  }
  for (Body& body : m_bodies) {
    if (!body.rigidBody) continue;
    body.group = body.mask = ~0u;  // forces the update
    UpdateBodyFilter(body);
  }
}

}  // namespace engine::detail
