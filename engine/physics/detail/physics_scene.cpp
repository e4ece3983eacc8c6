#include "engine/physics/detail/physics_scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/report.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

// Grid cells hold items up to this half size; larger ones sit on a list every query scans. Two
// units keep the cubes of the figures (a few units across) in cells.
constexpr float kGridCellSize = 2.0f;

// The scene inside stepSimulation, for Bullet's global callbacks, which are ours while any
// scene lives.
PhysicsScene* g_stepping = nullptr;
// Bullet's contact callbacks are process-wide globals, so the first scene installs them and the
// last one to go clears them.
int g_liveScenes = 0;

// Smallest edge or radius a shape keeps, in world units.
constexpr float kMinExtent = 1e-3f;

// Decides for child shapes inside compounds, where one object can mix several layers and the
// broadphase filter is too coarse. Bullet's default user index is -1, so a shape without a layer
// tag falls outside 0..31 and its pair is let through.
bool ChildLayersMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const int layerA = a->getUserIndex();
  const int layerB = b->getUserIndex();
  if (!g_stepping || layerA < 0 || layerB < 0 || layerA > 31 || layerB > 31) return true;
  return g_stepping->layerTable().Meet(layerA, layerB);
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
  const int materialA = a->getCollisionShape()->getUserIndex2();
  const int materialB = b->getCollisionShape()->getUserIndex2();
  if (!g_stepping || materialA < 0 || materialB < 0) return false;
  const PhysicsMaterial& first = g_stepping->materialById(materialA);
  const PhysicsMaterial& second = g_stepping->materialById(materialB);
  point.m_combinedFriction = 0.5f * (first.friction + second.friction);
  point.m_combinedRestitution = 0.5f * (first.bounciness + second.bounciness);
  return true;
}

// Pairs of static or kinematic objects never meet; the rest meet by layer.
struct LayerFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Layers first: they sit in the proxies at hand, the objects' flags are another load.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
      return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
  }
};

// Sorts (serial << 32 | record) values. Short lists by insertion. A query's hits mostly have
// serials within a few thousand of each other (colliders made together lie together): those
// are placed by their offset into a table and read back in order through a bitmap. The rest
// go to std::sort.
void SortBySerial(std::vector<uint64_t>& values, SerialTable& table) {
  // The serial fills the high half, so comparing whole values orders them by serial.
  const size_t count = values.size();
  if (count < 24) {
    for (size_t i = 1; i < count; ++i) {
      const uint64_t value = values[i];
      size_t j = i;
      for (; j > 0 && values[j - 1] > value; --j) values[j] = values[j - 1];
      values[j] = value;
    }
    return;
  }
  uint32_t lowest = ~0u;
  uint32_t highest = 0;
  for (uint64_t value : values) {
    const auto serial = static_cast<uint32_t>(value >> 32);
    lowest = std::min(lowest, serial);
    highest = std::max(highest, serial);
  }
  if (highest - lowest >= SerialTable::kSpan) {
    std::sort(values.begin(), values.end());
    return;
  }
  // One bit per serial offset: a spread of 130 needs (130 >> 6) + 1 = 3 words, and only those are
  // cleared. The records need no clearing, as they are read only where a bit is set.
  const uint32_t words = ((highest - lowest) >> 6) + 1;
  std::fill(table.bits, table.bits + words, uint64_t{0});
  for (uint64_t value : values) {
    const uint32_t offset = static_cast<uint32_t>(value >> 32) - lowest;
    table.records[offset] = static_cast<uint32_t>(value);
    // Offset 70 sets bit 6 of word 1 and is read back below as 64 + 6. Each serial must occur
    // once: a repeat would share its bit, fewer values would be written back, and the tail of the
    // list would keep old entries.
    table.bits[offset >> 6] |= uint64_t{1} << (offset & 63);
  }
  size_t out = 0;
  for (uint32_t word = 0; word < words; ++word) {
    // Clearing the lowest set bit on each turn visits the offsets in ascending order.
    for (uint64_t bits = table.bits[word]; bits; bits &= bits - 1) {
      const uint32_t offset = (word << 6) + static_cast<uint32_t>(std::countr_zero(bits));
      values[out++] = (uint64_t{lowest + offset} << 32) | table.records[offset];
    }
  }
}

glm::quat CapsuleAxis(int direction) {
  // Capsules run along local y; turn y onto x or z for the other directions.
  if (direction == 0) return glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
  if (direction == 2) return glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// A usable edge or radius from an authored one: the magnitude of a finite value, 1 otherwise.
float Sanitize(float value, bool& bad) {
  if (!std::isfinite(value)) {
    bad = true;
    return 1.0f;
  }
  // Zero is flagged but still returned as 0; ComputeShape then raises the extent to kMinExtent. A
  // value of -2 is flagged and becomes 2.
  if (value <= 0.0f) bad = true;
  return std::abs(value);
}

}  // namespace

LayerTable::LayerTable() {
  names[0] = "Default";
  // All bits set: until a mask is changed, every layer meets every other.
  for (uint32_t& mask : masks) mask = ~0u;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(ShapeKind kind, const glm::vec3& halfExtents,
                                                  uint8_t layer, uint16_t material) {
  std::unique_ptr<btCollisionShape> shape;
  switch (kind) {
    case ShapeKind::Box:
      // btBoxShape keeps its margin inside boxes thinner than the default margin.
      shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
      break;
    case ShapeKind::Sphere:
      shape = std::make_unique<btSphereShape>(halfExtents.x);
      break;
    case ShapeKind::Capsule:
      // Bullet takes the distance between the two cap centers, not the full length. halfExtents.y
      // is half of that distance, hence the doubling.
      shape = std::make_unique<btCapsuleShape>(halfExtents.x, 2.0f * halfExtents.y);
      break;
  }
  shape->setUserIndex(layer);
  shape->setUserIndex2(material);
  return shape;
}

// Defaulted here, where the Bullet headers are included, because destroying or moving an owning
// pointer needs the complete type it points to.
Body::Body() = default;
Body::~Body() = default;
Body::Body(Body&&) noexcept = default;
Body& Body::operator=(Body&&) noexcept = default;
Chunk::Chunk() = default;
Chunk::~Chunk() = default;
Chunk::Chunk(Chunk&&) noexcept = default;
Chunk& Chunk::operator=(Chunk&&) noexcept = default;
Single::Single() = default;
Single::~Single() = default;
Single::Single(Single&&) noexcept = default;
Single& Single::operator=(Single&&) noexcept = default;

PhysicsScene::PhysicsScene(Runtime& runtime)
    : m_runtime(runtime), m_solidGrid(kGridCellSize), m_triggerGrid(kGridCellSize) {
  m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
  m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
  m_broadphase = std::make_unique<btDbvtBroadphase>();
  // New pairs are looked for once per step, the moving tree against itself and the static
  // one, rather than by each moving body as its bounds change: a crowd of bodies on a layer
  // that does not meet itself (free saws) then costs one walk per pair of overlapping bounds
  // instead of two.
  m_broadphase->m_deferedcollide = true;
  m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                      m_solver.get(), m_configuration.get());
  // Static objects keep their bounds until we move them ourselves.
  m_world->setForceUpdateAllAabbs(false);
  m_world->setGravity(ToBt(m_gravity));
  m_filter = std::make_unique<LayerFilter>();
  m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
  if (g_liveScenes++ == 0) {
    gContactAddedCallback = &CombineMaterials;
    gCompoundChildShapePairCallback = &ChildLayersMeet;
    gCompoundCompoundChildShapePairCallback = &ChildLayersMeet;
  }
  m_materials.push_back(PhysicsMaterial{});
  m_serialTable = std::make_unique<SerialTable>();

  m_stepPhase = runtime.AddToPhase(Runtime::Phase::PhysicsStep,
                                   [this] { Simulate(m_runtime.time().fixedDeltaTime); });
  m_eventsPhase = runtime.AddToPhase(Runtime::Phase::ContactEvents, [this] { DeliverEvents(); });
  m_interpolatePhase = runtime.AddToPhase(Runtime::Phase::InterpolatedPoses, [this] {
    const Runtime::TimeState& time = m_runtime.time();
    if (time.fixedDeltaTime <= 0.0f) return;
    Interpolate(
        std::clamp(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime), 0.0f, 1.0f));
  });
}

PhysicsScene::~PhysicsScene() {
  m_runtime.RemoveFromPhase(m_stepPhase);
  m_runtime.RemoveFromPhase(m_eventsPhase);
  m_runtime.RemoveFromPhase(m_interpolatePhase);
  // Components outlive the scene only when no World is left to end them; let them forget it.
  for (Collider* collider : m_colliderOf) {
    if (collider) collider->m_record = kNone;
  }
  for (Collider* collider : m_pendingColliders) collider->m_pending = kNone;
  for (Body& body : m_bodies) {
    if (body.rigidBody) body.rigidBody->m_body = kNone;
    if (body.bt && body.inWorld) m_world->removeRigidBody(body.bt.get());
  }
  for (RigidBody* rigidBody : m_pendingBodies) rigidBody->m_pending = kNone;
  for (Chunk& chunk : m_chunks) {
    if (chunk.inWorld) m_world->removeCollisionObject(chunk.object.get());
  }
  for (Single& single : m_singles) {
    if (single.object) m_world->removeCollisionObject(single.object.get());
  }
  m_world.reset();
  if (--g_liveScenes == 0) {
    gContactAddedCallback = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

PhysicsScene& PhysicsScene::Current() {
  assert(Runtime::TryCurrent() && "Physics needs an engine::Runtime: create one first");
  return Runtime::Current().Module<PhysicsScene>();
}

PhysicsScene* PhysicsScene::TryCurrent() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? runtime->FindModule<PhysicsScene>() : nullptr;
}

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
  m_gravity = gravity;
  m_world->setGravity(ToBt(gravity));
  for (Body& body : m_bodies) {
    if (body.rigidBody) body.rigidBody->m_dirty |= RigidBody::kDirtySettings;
  }
}

uint32_t PhysicsScene::AllocRecord() {
  if (!m_freeRecords.empty()) {
    const uint32_t id = m_freeRecords.back();
    m_freeRecords.pop_back();
    return id;
  }
  // Both lists grow together, so one id indexes the record and its collider alike.
  m_records.emplace_back();
  m_colliderOf.push_back(nullptr);
  return static_cast<uint32_t>(m_records.size() - 1);
}

void PhysicsScene::FreeRecord(uint32_t id) {
  m_records[id] = ColliderRecord{};
  m_colliderOf[id] = nullptr;
  m_freeRecords.push_back(id);
}

// Equal materials share one id. Entries are only appended here, so an id already stored in a
// record or a Bullet shape keeps its meaning.
uint16_t PhysicsScene::MaterialId(const PhysicsMaterial& material) {
  for (size_t i = 0; i < m_materials.size(); ++i) {
    if (m_materials[i] == material) return static_cast<uint16_t>(i);
  }
  m_materials.push_back(material);
  return static_cast<uint16_t>(m_materials.size() - 1);
}

void PhysicsScene::Enqueue(Collider& collider) {
  // A collider is either queued or registered, not both, so a repeated call changes nothing.
  if (collider.m_pending != kNone || collider.m_record != kNone) return;
  JoinQueue(m_pendingColliders, collider);
}

void PhysicsScene::Unqueue(Collider& collider) {
  LeaveQueue(m_pendingColliders, collider);
}

void PhysicsScene::Unregister(Collider& collider) {
  // The queue and the record are handled apart, so the call works for a collider in either state,
  // or in neither.
  if (collider.m_pending != kNone) Unqueue(collider);
  const uint32_t id = collider.m_record;
  if (id == kNone) return;
  // The record tells which side holds the collider. This has to be settled before FreeRecord
  // resets it.
  if (m_records[id].body != kNone) {
    DetachPart(id);
  } else {
    RemoveStatic(id);
  }
  FreeRecord(id);
  collider.m_record = kNone;
}

RigidBody* PhysicsScene::FindBody(const Collider& collider) const {
  if (m_bodyByObject.empty()) return nullptr;
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const auto found = m_bodyByObject.find(&t->object());
    if (found != m_bodyByObject.end()) return m_bodies[found->second].rigidBody;
  }
  return nullptr;
}

RigidBody* PhysicsScene::AttachedBody(const Collider& collider) const {
  if (collider.m_record == kNone) return nullptr;
  const uint32_t body = m_records[collider.m_record].body;
  return body == kNone ? nullptr : m_bodies[body].rigidBody;
}

const Pose* PhysicsScene::BodyPose(const RigidBody& rigidBody) const {
  return rigidBody.m_body == kNone ? nullptr : &m_bodies[rigidBody.m_body].pose;
}

bool PhysicsScene::ComputeShape(Collider& collider, WorldShape& shape) {
  const Transform& transform = collider.transform();
  // A mirrored axis has a negative scale; the magnitude keeps the sizes below from turning
  // negative.
  const glm::vec3 scale = glm::abs(transform.lossyScale());
  const glm::vec3 center = transform.TransformPoint(collider.m_center);
  const glm::quat rotation = transform.rotation();
  // Checked before anything is written, so on false the shape holds no usable values and the
  // caller must not place it.
  if (!IsFinite(center) || !IsFinite(rotation) || !IsFinite(scale)) {
    ReportOnce(collider, kReportedPose,
               "its world pose is not finite; it is left out until it moves");
    return false;
  }
  bool bad = false;
  bool flat = false;
  shape.center = center;
  shape.rotation = rotation;
  const glm::vec3& dimensions = collider.m_dimensions;
  switch (collider.m_shape) {
    case Collider::Shape::Box: {
      shape.kind = ShapeKind::Box;
      for (int i = 0; i < 3; ++i) {
        float edge = Sanitize(dimensions[i], bad) * scale[i];
        // An edge of 2 under a scale of 3 gives a half extent of 3, while an edge scaled to 0 is
        // kept at 0.001.
        if (edge < kMinExtent) {
          flat = true;
          edge = kMinExtent;
        }
        shape.halfExtents[i] = 0.5f * edge;
      }
      if (bad)
        ReportOnce(collider, kReportedSize,
                   "size must be positive and finite; using its magnitude");
      break;
    }
    case Collider::Shape::Sphere: {
      shape.kind = ShapeKind::Sphere;
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 2,
      // 3) becomes 1.5.
      float radius = Sanitize(dimensions.x, bad) * std::max({scale.x, scale.y, scale.z});
      if (radius < kMinExtent) {
        flat = true;
        radius = kMinExtent;
      }
      shape.halfExtents = glm::vec3(radius, 0.0f, 0.0f);
      if (bad)
        ReportOnce(collider, kReportedSize,
                   "radius must be positive and finite; using its magnitude");
      break;
    }
    case Collider::Shape::Capsule: {
      shape.kind = ShapeKind::Capsule;
      const int axis = collider.m_direction;
      // Picks the two axes across the capsule: for direction 1 they are 2 (z) and 0 (x).
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float radius = Sanitize(dimensions.x, bad) * across;
      const float height = Sanitize(dimensions.y, bad) * scale[axis];
      if (radius < kMinExtent) {
        flat = true;
        radius = kMinExtent;
      }
      // The y value is half the distance between the cap centers. Radius 0.5 and height 2 give
      // 0.5; with height 0.8 the result would be -0.1, so it is held at 0 and the capsule becomes
      // a sphere.
      shape.halfExtents = glm::vec3(radius, std::max(0.0f, 0.5f * height - radius), 0.0f);
      shape.rotation = rotation * CapsuleAxis(axis);
      if (bad) {
        ReportOnce(collider, kReportedSize,
                   "radius and height must be positive and finite; using their magnitudes");
      }
      break;
    }
  }
  // A size of 0 is both bad and flat; the size report covers it, so a second line is left out.
  if (flat && !bad) {
    ReportOnce(collider, kReportedFlat, "its world size has a zero axis; keeping it 0.001 thick");
  }
  return true;
}

void PhysicsScene::RegisterCollider(Collider& collider) {
  const uint32_t id = AllocRecord();
  ColliderRecord& record = m_records[id];
  m_colliderOf[id] = &collider;
  record.serial = collider.m_serial;
  record.layer = static_cast<uint8_t>(collider.object().layer());
  record.trigger = collider.m_trigger;
  record.material = MaterialId(collider.m_material);
  collider.m_record = id;
  if (RigidBody* rigidBody = FindBody(collider)) {
    AttachPart(id, rigidBody->m_body);
  } else {
    WorldShape shape;
    if (ComputeShape(collider, shape)) PlaceStatic(id, shape);
    m_watch.Watch(collider.transform());
  }
}

void PhysicsScene::ReattachSubtree(SceneObject& object) {
  std::vector<Collider*> colliders;
  object.GetComponentsInSubtree<Collider>(colliders);
  for (Collider* collider : colliders) {
    if (collider->m_record == kNone) continue;
    RigidBody* now = AttachedBody(*collider);
    if (FindBody(*collider) == now) continue;
    Unregister(*collider);
    Enqueue(*collider);
  }
}

void PhysicsScene::Flush() {
  // Bodies first: a collider joins the body it belongs to.
  for (RigidBody* rigidBody : m_pendingBodies) {
    rigidBody->m_pending = kNone;
    RegisterBody(*rigidBody);
  }
  m_pendingBodies.clear();
  for (size_t i = 0; i < m_reattach.size(); ++i) {
    if (SceneObject* object = m_reattach[i].Get()) ReattachSubtree(*object);
  }
  m_reattach.clear();
  DrainMovedStatics();
  // Registration order follows the queue; a collider enqueued meanwhile waits its turn here.
  for (size_t i = 0; i < m_pendingColliders.size(); ++i) {
    Collider* collider = m_pendingColliders[i];
    collider->m_pending = kNone;
    RegisterCollider(*collider);
  }
  m_pendingColliders.clear();
  m_solidGrid.Commit();
  m_triggerGrid.Commit();
  CommitChunks();
  if (m_filtersDirty) RefreshFilters();
}

// Simulates and delivers in one call, where the runtime runs the two as separate phases.
void PhysicsScene::Step(float dt) {
  Simulate(dt);
  DeliverEvents();
}

void PhysicsScene::Simulate(float dt) {
  assert(!m_inStep && "Physics stepped from inside its own step or event delivery");
  if (!(dt > 0.0f)) return;
  m_inStep = true;
  Flush();
  SyncBodies(dt);
  g_stepping = this;
  m_world->stepSimulation(dt, 0, dt);
  g_stepping = nullptr;
  ClampFastBodies();
  WriteBack();
  FindTriggerPairs();
  FindContacts();
  Diff(m_foundTriggers, m_triggerPairs, EventKind::TriggerEntered, EventKind::TriggerExited, false);
  Diff(m_foundContacts, m_contactPairs, EventKind::ContactBegan, EventKind::ContactEnded, true);
  m_inStep = false;
}

void PhysicsScene::DeliverEvents() {
  assert(!m_inStep && "Physics events delivered from inside its own step or event delivery");
  // Shares the flag with Simulate, so an event handler that steps physics trips the assertion
  // there.
  m_inStep = true;
  Deliver();
  m_inStep = false;
}

void PhysicsScene::Interpolate(float alpha) {
  for (Body& body : m_bodies) {
    RigidBody* rigidBody = body.rigidBody;
    if (!rigidBody || !rigidBody->m_interpolate || body.kinematic) continue;
    Transform& transform = rigidBody->transform();
    // Moved by code since our last write: the next step takes that pose up instead.
    if (transform.changeStamp() != body.stamp) continue;
    const Pose shown{glm::mix(body.previousPose.position, body.pose.position, alpha),
                     glm::slerp(body.previousPose.rotation, body.pose.rotation, alpha)};
    transform.SetPositionAndRotation(shown.position, shown.rotation);
    body.stamp = transform.changeStamp();
    body.shown = shown;
  }
}

size_t PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& results) {
  results.clear();
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) return 0;
  Flush();
  std::vector<uint64_t>& hits = m_queryScratch;
  hits.clear();
  const glm::vec3 lo = center - glm::vec3(radius);
  const glm::vec3 hi = center + glm::vec3(radius);
  m_solidGrid.QuerySphere(center, radius, layerMask, hits);
  m_triggerGrid.QuerySphere(center, radius, layerMask, hits);
  for (const Body& body : m_bodies) {
    if (!body.rigidBody || glm::any(glm::greaterThan(body.lo, hi)) ||
        glm::any(glm::lessThan(body.hi, lo))) {
      continue;
    }
    for (const BodyPart& part : body.parts) {
      if (!part.placed || glm::any(glm::greaterThan(part.lo, hi)) ||
          glm::any(glm::lessThan(part.hi, lo))) {
        continue;
      }
      const ColliderRecord& record = m_records[part.record];
      if (!((layerMask >> record.layer) & 1u)) continue;
      if (SphereTouches(center, radius, part.world)) {
        hits.push_back((uint64_t{record.serial} << 32) | part.record);
      }
    }
  }
  SortBySerial(hits, *m_serialTable);
  results.resize(hits.size());
  for (size_t i = 0; i < hits.size(); ++i)
    results[i] = m_colliderOf[static_cast<uint32_t>(hits[i])];
  return results.size();
}

PhysicsScene::Stats PhysicsScene::stats() const {
  Stats stats;
  stats.staticColliders = m_solidGrid.size() + m_triggerGrid.size();
  for (const Body& body : m_bodies) stats.bodies += body.rigidBody ? 1 : 0;
  stats.chunks = m_chunks.size();
  for (const Chunk& chunk : m_chunks) stats.chunksInBullet += chunk.shape ? 1 : 0;
  for (const Single& single : m_singles) stats.singles += single.object ? 1 : 0;
  stats.triggerPairs = m_triggerPairs.size();
  stats.contactPairs = m_contactPairs.size();
  return stats;
}

}  // namespace engine::detail
