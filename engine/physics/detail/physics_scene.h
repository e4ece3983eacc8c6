#pragma once

// Private to engine/physics: the physics world of one Runtime. Bullet keeps the moving bodies
// and the solid contacts; the static colliders also live in grids of our own, which answer
// sphere queries and every pair that involves a trigger.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/detail/moving_pairs.h"
#include "engine/physics/detail/static_grid.h"
#include "engine/physics/detail/world_shape.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

class btBoxShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDbvtBroadphase;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class SceneObject;
class RigidBody;
class Runtime;

namespace detail {

constexpr uint32_t kNone = ~0u;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  friend bool operator==(const Pose&, const Pose&) = default;
};

struct LayerTable {
  std::string names[32];
  uint32_t masks[32];  // bit j of masks[i]: layers i and j meet
  LayerTable();
  bool Meet(int a, int b) const { return (masks[a] >> b) & 1u; }
};

// A registered collider (its component is PhysicsScene::m_colliderOf[id]). Static ones keep
// their shape in a grid, attached ones in their body.
struct ColliderRecord {
  uint32_t serial = 0;
  uint32_t body = kNone;    // attached: the body
  uint32_t slot = kNone;    // attached: part index; in a chunk: child index; single: its index
  uint32_t chunk = kNone;   // static solid box kept in a chunk compound
  uint32_t single = kNone;  // static solid with a Bullet object of its own
  uint16_t material = 0;
  uint8_t layer = 0;
  bool trigger = false;
  bool placed = false;  // static: in the grid (a non-finite pose keeps it out until it moves)
};

// A collider attached to a body, placed relative to it.
struct BodyPart {
  uint32_t record = kNone;
  Pose local;
  glm::vec3 halfExtents{0.0f};
  ShapeKind kind = ShapeKind::Box;
  WorldShape world;    // as of the last step
  glm::vec3 lo{0.0f};  // bounds of `world`
  glm::vec3 hi{0.0f};
  std::unique_ptr<btCollisionShape> shape;  // solid parts
  uint32_t child = kNone;                   // index in the body's compound
  bool placed = false;
};

struct Body {
  Body();
  ~Body();
  Body(Body&&) noexcept;
  Body& operator=(Body&&) noexcept;

  RigidBody* rigidBody = nullptr;  // null while the slot is free
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> bt;
  std::vector<BodyPart> parts;
  std::vector<uint32_t> childParts;  // compound child -> part
  Pose pose;                         // after the last step
  Pose previousPose;                 // before it, for interpolation
  Pose lastFinite;
  Pose shown;          // what the transform shows, as of our last write or read
  glm::vec3 lo{0.0f};  // bounds of the placed parts after the last step
  glm::vec3 hi{-1.0f};
  glm::vec3 stepVelocity{0.0f};  // at the start of the last step, for contact reports
  uint64_t stamp = 0;            // the transform's change stamp after our last write
  uint32_t group = 0;            // layers of the solid parts
  uint32_t mask = 0;             // layers they meet
  bool inWorld = false;
  bool kinematic = false;
  bool massDirty = true;
};

// Static solid boxes of one region, layer and material, as one compound object. The Bullet
// object is only made once a solid moving collider could meet the layer.
struct Chunk {
  Chunk();
  ~Chunk();
  Chunk(Chunk&&) noexcept;
  Chunk& operator=(Chunk&&) noexcept;

  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btCollisionObject> object;
  std::vector<uint32_t> childRecords;  // in compound child order once made
  glm::vec3 origin{0.0f};
  uint8_t layer = 0;
  uint16_t material = 0;
  bool inWorld = false;
  bool boundsDirty = false;
};

// A static solid collider with a Bullet object of its own (spheres, capsules, large boxes).
struct Single {
  Single();
  ~Single();
  Single(Single&&) noexcept;
  Single& operator=(Single&&) noexcept;

  uint32_t record = kNone;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  glm::vec3 halfExtents{0.0f};
  ShapeKind kind = ShapeKind::Box;
};

struct BoxKey {
  uint32_t x, y, z;  // half extents, bit for bit
  uint16_t material;
  uint8_t layer;
  friend bool operator==(const BoxKey&, const BoxKey&) = default;
};
struct BoxKeyHash {
  size_t operator()(const BoxKey& key) const;
};

// A pair that overlapped (trigger) or touched (solid) at the last step.
struct PairState {
  uint64_t key = 0;  // serials, smaller one high
  Ref<Collider> a;   // the collider with the smaller serial
  Ref<Collider> b;
  Ref<SceneObject> aObject;
  Ref<SceneObject> bObject;
  Ref<SceneObject> aBodyObject;  // the body's object when it is not the collider's own
  Ref<SceneObject> bBodyObject;
  Ref<RigidBody> aBody;
  Ref<RigidBody> bBody;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};            // from b towards a
  glm::vec3 relativeVelocity{0.0f};  // b's velocity minus a's
};

// Scratch for ordering query results by serial.
struct SerialTable {
  static constexpr uint32_t kSpan = 4096;
  uint32_t records[kSpan];
  uint64_t bits[kSpan / 64];
};

class PhysicsScene {
 public:
  explicit PhysicsScene(Runtime& runtime);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // The current Runtime's scene, made on first use.
  static PhysicsScene& Current();
  static PhysicsScene* TryCurrent();

  // Components.
  void Enqueue(Collider& collider);
  void Unregister(Collider& collider);
  void Enqueue(RigidBody& rigidBody);
  void Unregister(RigidBody& rigidBody);
  RigidBody* AttachedBody(const Collider& collider) const;
  const Pose* BodyPose(const RigidBody& rigidBody) const;

  // One fixed step: Simulate, then DeliverEvents.
  void Step(float dt);
  // Registrations, the Bullet step, poses written back, the events found (not yet sent).
  void Simulate(float dt);
  // The trigger and contact callbacks of the last Simulate.
  void DeliverEvents();
  // Writes the poses of interpolated bodies, `alpha` of the way from their previous step.
  void Interpolate(float alpha);
  // Takes up pending registrations and moved static colliders.
  void Flush();
  size_t OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                       std::vector<Collider*>& results);

  LayerTable& layers() { return m_layers; }
  void LayersChanged() { m_filtersDirty = true; }
  glm::vec3 gravity() const { return m_gravity; }
  void SetGravity(const glm::vec3& gravity);

  struct Stats {
    size_t staticColliders = 0;
    size_t bodies = 0;
    size_t chunks = 0;
    size_t chunksInBullet = 0;
    size_t singles = 0;
    size_t triggerPairs = 0;
    size_t contactPairs = 0;
  };
  Stats stats() const;

  // Read by Bullet's callbacks during a step.
  const LayerTable& layerTable() const { return m_layers; }
  const PhysicsMaterial& materialById(int id) const { return m_materials[static_cast<size_t>(id)]; }

 private:
  struct Candidate {
    uint64_t key;
    uint32_t a;  // record with the smaller serial
    uint32_t b;
    glm::vec3 point;
    glm::vec3 normal;  // from b towards a
    float depth;
  };
  enum class EventKind : uint8_t { TriggerEntered, TriggerExited, ContactBegan, ContactEnded };
  struct Event {
    EventKind kind;
    PairState pair;
  };

  // Records.
  uint32_t AllocRecord();
  void FreeRecord(uint32_t id);
  uint16_t MaterialId(const PhysicsMaterial& material);
  RigidBody* FindBody(const Collider& collider) const;
  void RegisterCollider(Collider& collider);
  bool ComputeShape(Collider& collider, WorldShape& shape);
  void Unqueue(Collider& collider);
  // A waiting list whose members remember their place in `m_pending`, so that leaving is O(1).
  template <class T>
  static void JoinQueue(std::vector<T*>& queue, T& item) {
    item.m_pending = static_cast<uint32_t>(queue.size());
    queue.push_back(&item);
  }
  template <class T>
  static void LeaveQueue(std::vector<T*>& queue, T& item) {
    T* last = queue.back();
    queue[item.m_pending] = last;
    last->m_pending = item.m_pending;
    queue.pop_back();
    item.m_pending = kNone;
  }
  void ReattachSubtree(SceneObject& object);

  // Statics (scene_statics.cpp).
  void PlaceStatic(uint32_t id, const WorldShape& shape);
  void UnplaceStatic(uint32_t id);
  void RemoveStatic(uint32_t id);
  void MoveStatic(uint32_t id);
  void DrainMovedStatics();
  void AddToChunk(uint32_t id, const WorldShape& shape);
  void RemoveFromChunk(uint32_t id);
  void AddSingle(uint32_t id, const WorldShape& shape);
  void RemoveSingle(uint32_t id);
  btBoxShape* SharedBox(const glm::vec3& halfExtents, uint8_t layer, uint16_t material);
  void MakeChunkObject(Chunk& chunk, uint32_t index);
  void CommitChunks();
  void RefreshFilters();
  void AddObject(btCollisionObject& object, uint32_t group, uint32_t mask);

  // Bodies (scene_bodies.cpp).
  void RegisterBody(RigidBody& rigidBody);
  void Unqueue(RigidBody& rigidBody);
  void AttachPart(uint32_t record, uint32_t body);
  void DetachPart(uint32_t record);
  void ApplySettings(Body& body, float dt);
  void UpdateBodyFilter(Body& body);
  void UpdateMass(Body& body);
  void SyncBodies(float dt);
  void SyncParts(Body& body);
  void WriteBack();
  void PlaceParts(Body& body);
  void SetBulletPose(Body& body, const Pose& pose, bool teleport);
  // Continuous collision (scene_fast_bodies.cpp): after Bullet's step, stops each fast body
  // that asks for it where it first meets a static solid.
  void ClampFastBodies();

  // Pairs and events (scene_contacts.cpp).
  void FindTriggerPairs();
  void FindContacts();
  void AddCandidate(std::vector<Candidate>& out, uint32_t a, uint32_t b, const glm::vec3& point,
                    const glm::vec3& normal, float depth);
  uint32_t RecordOf(const btCollisionObject& object, int child) const;
  PairState MakePair(const Candidate& candidate) const;
  void Diff(std::vector<Candidate>& found, std::vector<PairState>& pairs, EventKind enter,
            EventKind exit, bool keepContact);
  void Deliver();

  Runtime& m_runtime;
  int m_stepPhase = 0;
  int m_eventsPhase = 0;
  int m_interpolatePhase = 0;

  std::unique_ptr<btCollisionConfiguration> m_configuration;
  std::unique_ptr<btCollisionDispatcher> m_dispatcher;
  std::unique_ptr<btDbvtBroadphase> m_broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
  std::unique_ptr<btOverlapFilterCallback> m_filter;
  std::unique_ptr<btDiscreteDynamicsWorld> m_world;

  LayerTable m_layers;
  glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
  std::vector<PhysicsMaterial> m_materials;

  std::vector<ColliderRecord> m_records;
  std::vector<Collider*> m_colliderOf;  // by record, compact for query results
  std::vector<uint32_t> m_freeRecords;
  std::vector<Collider*> m_pendingColliders;
  std::vector<RigidBody*> m_pendingBodies;
  std::vector<Ref<SceneObject>> m_reattach;
  TransformWatchList m_watch;

  StaticGrid m_solidGrid;
  StaticGrid m_triggerGrid;
  std::vector<Chunk> m_chunks;
  std::unordered_map<uint64_t, uint32_t> m_chunkIndex;
  std::vector<uint32_t> m_dirtyChunks;
  std::vector<Single> m_singles;
  std::vector<uint32_t> m_freeSingles;
  std::unordered_map<BoxKey, std::unique_ptr<btBoxShape>, BoxKeyHash> m_sharedBoxes;

  std::vector<Body> m_bodies;
  std::vector<uint32_t> m_freeBodies;
  std::unordered_map<const SceneObject*, uint32_t> m_bodyByObject;
  float m_lastDt = 0.0f;

  std::vector<PairState> m_triggerPairs;  // sorted by key
  std::vector<PairState> m_contactPairs;  // sorted by key
  std::vector<PairState> m_nextPairs;
  std::vector<Candidate> m_foundTriggers;
  std::vector<Candidate> m_foundContacts;
  std::vector<MovingEntry> m_moving;
  std::vector<MovingPair> m_movingPairs;
  std::vector<Event> m_events;
  std::vector<uint64_t> m_queryScratch;
  std::unique_ptr<SerialTable> m_serialTable;

  uint32_t m_solidMoverMask = 0;  // layers that some solid moving part meets
  bool m_filtersDirty = false;
  bool m_inStep = false;
};

}  // namespace detail
}  // namespace engine
