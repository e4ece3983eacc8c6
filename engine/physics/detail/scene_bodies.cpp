// Bodies: a btRigidBody with a compound of its solid parts; trigger parts stay out of Bullet.
// Transforms and bodies stay in step both ways: a transform moved by code teleports its body
// before the step, and the step writes the body's pose back.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/report.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

// The mass a dynamic body takes when its own is zero.
constexpr float kFallbackMass = 1.0f;

// Bullet keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag dt).
float DampingFor(float drag, float dt) {
  // With drag 1 and dt 0.02, d = 1 - 1.02^-50, about 0.63, and Bullet then keeps 0.37^0.02 = 0.98
  // per step, which is 1 / 1.02. The early return also covers dt 0, the value m_lastDt has before
  // the first step, where the division would fail.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

// Gives Bullet 0 for a frozen axis and 1 for a free one. `firstBit` is the x flag; the y and z
// flags must be the next two bits up.
btVector3 FreeAxes(int constraints, int firstBit) {
  btVector3 factor(1, 1, 1);
  for (int axis = 0; axis < 3; ++axis) {
    if (constraints & (firstBit << axis)) factor[axis] = 0;
  }
  return factor;
}

glm::vec3 WithoutFrozen(glm::vec3 value, int constraints, int firstBit) {
  for (int axis = 0; axis < 3; ++axis) {
    if (constraints & (firstBit << axis)) value[axis] = 0.0f;
  }
  return value;
}

Pose TransformPose(const Transform& transform) {
  return {transform.position(), transform.rotation()};
}

bool PoseIsFinite(const Pose& pose) {
  return IsFinite(pose.position) && IsFinite(pose.rotation);
}

}  // namespace

void PhysicsScene::Enqueue(RigidBody& rigidBody) {
  if (rigidBody.m_pending != kNone || rigidBody.m_body != kNone) return;
  JoinQueue(m_pendingBodies, rigidBody);
}

void PhysicsScene::Unqueue(RigidBody& rigidBody) {
  LeaveQueue(m_pendingBodies, rigidBody);
}

void PhysicsScene::RegisterBody(RigidBody& rigidBody) {
  uint32_t id;
  if (!m_freeBodies.empty()) {
    id = m_freeBodies.back();
    m_freeBodies.pop_back();
  } else {
    id = static_cast<uint32_t>(m_bodies.size());
    m_bodies.emplace_back();
  }
  Body& body = m_bodies[id];
  body.rigidBody = &rigidBody;
  rigidBody.m_body = id;
  // One body per object: a second RigidBody on it is left out of the lookup.
  m_bodyByObject.try_emplace(&rigidBody.object(), id);

  Transform& transform = rigidBody.transform();
  Pose pose = TransformPose(transform);
  if (!PoseIsFinite(pose)) {
    ReportOnce(rigidBody, rigidBody.m_reported, kReportedPose,
               "its pose is not finite; placed at the origin");
    pose = Pose{};
    transform.SetPositionAndRotation(pose.position, pose.rotation);
  }
  body.pose = body.previousPose = body.lastFinite = body.shown = pose;
  body.stamp = transform.changeStamp();

  body.compound = std::make_unique<btCompoundShape>(true);
  btRigidBody::btRigidBodyConstructionInfo info(kFallbackMass, nullptr, body.compound.get(),
                                                btVector3(0.1f, 0.1f, 0.1f));
  body.bt = std::make_unique<btRigidBody>(info);
  body.bt->setWorldTransform(ToBt(pose));
  body.bt->setInterpolationWorldTransform(ToBt(pose));
  body.bt->setUserIndex(kOwnerBody);
  body.bt->setUserIndex2(static_cast<int>(id));
  body.bt->setCollisionFlags(body.bt->getCollisionFlags() |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  body.bt->setActivationState(DISABLE_DEACTIVATION);
  body.kinematic = rigidBody.m_kinematic;
  rigidBody.m_dirty |= RigidBody::kDirtyVelocity | RigidBody::kDirtyAngularVelocity;
  ApplySettings(body, m_lastDt);
  m_reattach.emplace_back(&rigidBody.object());
}

void PhysicsScene::Unregister(RigidBody& rigidBody) {
  if (rigidBody.m_pending != kNone) Unqueue(rigidBody);
  const uint32_t id = rigidBody.m_body;
  if (id == kNone) return;
  Body& body = m_bodies[id];
  if (body.inWorld) m_world->removeRigidBody(body.bt.get());
  // Its colliders look for their body again: an ancestor's, or none.
  for (const BodyPart& part : body.parts) {
    Collider* collider = m_colliderOf[part.record];
    FreeRecord(part.record);
    collider->m_record = kNone;
    if (collider->isActiveAndEnabled()) Enqueue(*collider);
  }
  body = Body{};
  m_freeBodies.push_back(id);
  rigidBody.m_body = kNone;
  const auto owner = m_bodyByObject.find(&rigidBody.object());
  if (owner != m_bodyByObject.end() && owner->second == id) m_bodyByObject.erase(owner);
}

void PhysicsScene::ApplySettings(Body& body, float dt) {
  RigidBody& rigidBody = *body.rigidBody;
  btRigidBody& bt = *body.bt;
  if (body.inWorld && rigidBody.m_kinematic != body.kinematic) {
    m_world->removeRigidBody(&bt);
    body.inWorld = false;
  }
  body.kinematic = rigidBody.m_kinematic;
  int flags = bt.getCollisionFlags();
  flags = body.kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                         : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  bt.setCollisionFlags(flags);
  UpdateMass(body);
  if (rigidBody.m_useGravity && !body.kinematic) {
    bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(ToBt(m_gravity));
  } else {
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(btVector3(0, 0, 0));
  }
  bt.setDamping(DampingFor(rigidBody.m_drag, dt), DampingFor(rigidBody.m_angularDrag, dt));
  bt.setLinearFactor(FreeAxes(rigidBody.m_constraints, kFreezePositionX));
  bt.setAngularFactor(FreeAxes(rigidBody.m_constraints, kFreezeRotationX));
  if (!body.inWorld) {
    UpdateBodyFilter(body);
    m_world->addRigidBody(&bt, static_cast<int>(body.group), static_cast<int>(body.mask));
    body.inWorld = true;
  }
}

void PhysicsScene::UpdateMass(Body& body) {
  body.massDirty = false;
  btRigidBody& bt = *body.bt;
  if (body.kinematic) {
    bt.setMassProps(0, btVector3(0, 0, 0));
    bt.updateInertiaTensor();
    return;
  }
  float mass = body.rigidBody->m_mass;
  if (!(mass > 0.0f)) {
    ReportOnce(*body.rigidBody, body.rigidBody->m_reported, kReportedZeroMass,
               "a non-kinematic body needs a positive mass; using 1");
    mass = kFallbackMass;
  }
  btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
  if (body.compound->getNumChildShapes() > 0) body.compound->calculateLocalInertia(mass, inertia);
  bt.setMassProps(mass, inertia);
  bt.updateInertiaTensor();
}

// Joins the layers of all solid parts: parts on layers 0 and 3 give group 1 + 8 = 9 and the mask
// masks[0] | masks[3]. Trigger parts have no child and do not count. Call it whenever a solid part
// comes, goes or changes layer.
void PhysicsScene::UpdateBodyFilter(Body& body) {
  uint32_t group = 0;
  uint32_t mask = 0;
  for (const BodyPart& part : body.parts) {
    if (part.child == kNone) continue;
    const uint8_t layer = m_records[part.record].layer;
    group |= 1u << layer;
    mask |= m_layers.masks[layer];
  }
  if (group == body.group && mask == body.mask) return;
  body.group = group;
  body.mask = mask;
  // Some layer is met by a solid mover for the first time, so static chunks on it now need their
  // Bullet objects. The mask only gains bits here, and chunks that already have a shape are passed
  // over.
  if ((mask & ~m_solidMoverMask) != 0) {
    m_solidMoverMask |= mask;
    for (uint32_t index = 0; index < m_chunks.size(); ++index) {
      Chunk& chunk = m_chunks[index];
      if (!chunk.shape && ((m_solidMoverMask >> chunk.layer) & 1u)) MakeChunkObject(chunk, index);
    }
  }
  if (!body.inWorld) return;
  // The proxy copied the old bits when the body was added, so they are replaced in place, and the
  // collision data cached for its pairs is dropped.
  if (btBroadphaseProxy* proxy = body.bt->getBroadphaseHandle()) {
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
  }
}

void PhysicsScene::AttachPart(uint32_t record, uint32_t bodyId) {
  Body& body = m_bodies[bodyId];
  ColliderRecord& owner = m_records[record];
  owner.body = bodyId;
  owner.slot = static_cast<uint32_t>(body.parts.size());
  BodyPart& part = body.parts.emplace_back();
  part.record = record;
  WorldShape shape;
  if (ComputeShape(*m_colliderOf[record], shape)) {
    const Pose bodyPose = TransformPose(body.rigidBody->transform());
    const glm::quat inverse = glm::conjugate(bodyPose.rotation);
    part.local = {inverse * (shape.center - bodyPose.position), inverse * shape.rotation};
    part.world = shape;
    part.placed = true;
    const glm::vec3 half = AabbHalfExtents(shape);
    part.lo = shape.center - half;
    part.hi = shape.center + half;
    body.lo = glm::min(body.lo, part.lo);
    body.hi = glm::max(body.hi, part.hi);
  }
  part.kind = shape.kind;
  part.halfExtents = shape.halfExtents;
  if (!owner.trigger) {
    part.shape = MakeBulletShape(part.kind, part.halfExtents, owner.layer, owner.material);
    body.compound->addChildShape(ToBt(part.local), part.shape.get());
    part.child = static_cast<uint32_t>(body.childParts.size());
    body.childParts.push_back(owner.slot);
    body.massDirty = true;
    UpdateBodyFilter(body);
  }
}

// Removes the part by moving the last one into its place, first in the compound, then in the part
// list. The record's own body and slot are left as they were.
void PhysicsScene::DetachPart(uint32_t record) {
  const ColliderRecord& owner = m_records[record];
  Body& body = m_bodies[owner.body];
  const uint32_t index = owner.slot;
  const uint32_t child = body.parts[index].child;
  if (child != kNone) {
    // Bullet moves the last child into the hole; the part list follows.
    body.compound->removeChildShapeByIndex(static_cast<int>(child));
    // With childParts {0, 1, 2} and child 0 removed, the list becomes {2, 1} and part 2 learns
    // that its child index is now 0.
    body.childParts[child] = body.childParts.back();
    body.parts[body.childParts[child]].child = child;
    body.childParts.pop_back();
    // Removal by index does not shrink the compound's local box.
    body.compound->recalculateLocalAabb();
    body.massDirty = true;
  }
  const uint32_t last = static_cast<uint32_t>(body.parts.size() - 1);
  if (index != last) {
    // Also frees the removed part's shape, which the compound has let go of by now. If part 3
    // moves into place 1, its record's slot and its childParts entry both change from 3 to 1.
    body.parts[index] = std::move(body.parts[last]);
    m_records[body.parts[index].record].slot = index;
    if (body.parts[index].child != kNone) body.childParts[body.parts[index].child] = index;
  }
  body.parts.pop_back();
  if (child != kNone) UpdateBodyFilter(body);
}

// `pose` must be finite, as it becomes the pose to fall back on. A teleport moves Bullet's
// interpolation pose along, so a dynamic body does not seem to have swept the distance.
void PhysicsScene::SetBulletPose(Body& body, const Pose& pose, bool teleport) {
  const btTransform transform = ToBt(pose);
  body.bt->setWorldTransform(transform);
  // A kinematic body keeps its interpolation pose, from which Bullet derives its velocity.
  if (teleport && !body.kinematic) {
    body.bt->setInterpolationWorldTransform(transform);
    body.previousPose = pose;
  }
  body.pose = pose;
  body.lastFinite = pose;
}

void PhysicsScene::SyncBodies(float dt) {
  const bool dtChanged = dt != m_lastDt;
  m_lastDt = dt;
  for (Body& body : m_bodies) {
    RigidBody* rigidBody = body.rigidBody;
    if (!rigidBody) continue;
    Transform& transform = rigidBody->transform();
    btRigidBody& bt = *body.bt;
    if (dtChanged || (rigidBody->m_dirty & RigidBody::kDirtySettings)) ApplySettings(body, dt);
    if (body.massDirty) UpdateMass(body);
    if (transform.changeStamp() != body.stamp) {
      const Pose moved = TransformPose(transform);
      body.shown = moved;
      if (PoseIsFinite(moved)) {
        SetBulletPose(body, moved, true);
      } else {
        ReportOnce(*rigidBody, rigidBody->m_reported, kReportedPose,
                   "its pose is not finite; put back to its last finite pose");
        transform.SetPositionAndRotation(body.lastFinite.position, body.lastFinite.rotation);
        body.shown = body.lastFinite;
        SetBulletPose(body, body.lastFinite, true);
      }
      body.stamp = transform.changeStamp();
    }
    const uint8_t dirty = rigidBody->m_dirty;
    if (dirty & (RigidBody::kDirtyPosition | RigidBody::kDirtyRotation)) {
      Pose target = body.pose;
      if (dirty & RigidBody::kDirtyPosition) target.position = rigidBody->m_targetPosition;
      if (dirty & RigidBody::kDirtyRotation) target.rotation = rigidBody->m_targetRotation;
      SetBulletPose(body, target, false);
    }
    if (dirty & RigidBody::kDirtyVelocity) bt.setLinearVelocity(ToBt(rigidBody->m_velocity));
    if (dirty & RigidBody::kDirtyAngularVelocity) {
      bt.setAngularVelocity(ToBt(rigidBody->m_angularVelocity));
    }
    rigidBody->m_dirty = 0;
    body.stepVelocity = rigidBody->m_velocity;
    SyncParts(body);
  }
}

void PhysicsScene::SyncParts(Body& body) {
  if (body.parts.empty()) return;
  const Pose bodyPose = TransformPose(body.rigidBody->transform());
  const glm::quat inverse = glm::conjugate(bodyPose.rotation);
  bool moved = false;
  bool reshaped = false;
  for (uint32_t index = 0; index < body.parts.size(); ++index) {
    BodyPart& part = body.parts[index];
    ColliderRecord& record = m_records[part.record];
    Collider& collider = *m_colliderOf[part.record];
    const uint8_t layer = static_cast<uint8_t>(collider.object().layer());
    WorldShape shape;
    if (!ComputeShape(collider, shape)) continue;
    const Pose local{inverse * (shape.center - bodyPose.position), inverse * shape.rotation};
    part.placed = true;
    if (part.child == kNone) {
      part.local = local;
      part.halfExtents = shape.halfExtents;
      record.layer = layer;
      continue;
    }
    if (shape.halfExtents != part.halfExtents || layer != record.layer) {
      // A scaled or relayered solid part gets a new Bullet shape in its child slot.
      record.layer = layer;
      part.halfExtents = shape.halfExtents;
      part.local = local;
      auto fresh = MakeBulletShape(part.kind, part.halfExtents, layer, record.material);
      body.compound->removeChildShapeByIndex(static_cast<int>(part.child));
      body.childParts[part.child] = body.childParts.back();
      body.parts[body.childParts[part.child]].child = part.child;
      body.childParts.pop_back();
      body.compound->addChildShape(ToBt(local), fresh.get());
      part.shape = std::move(fresh);
      part.child = static_cast<uint32_t>(body.childParts.size());
      body.childParts.push_back(index);
      reshaped = true;
    } else if (!(local == part.local)) {
      part.local = local;
      body.compound->updateChildTransform(static_cast<int>(part.child), ToBt(local), false);
      moved = true;
    }
  }
  if (moved || reshaped) body.compound->recalculateLocalAabb();
  if (reshaped) {
    body.massDirty = true;
    UpdateMass(body);
    UpdateBodyFilter(body);
  }
}

void PhysicsScene::WriteBack() {
  for (Body& body : m_bodies) {
    RigidBody* rigidBody = body.rigidBody;
    if (!rigidBody) continue;
    btRigidBody& bt = *body.bt;
    const int constraints = rigidBody->m_constraints;
    Pose pose = ToPose(bt.getWorldTransform());
    glm::vec3 velocity = ToGlm(bt.getLinearVelocity());
    glm::vec3 angular = ToGlm(bt.getAngularVelocity());
    bool snapped = false;
    for (int axis = 0; axis < 3; ++axis) {
      // A frozen axis keeps its place whatever the solver did.
      if ((constraints & (kFreezePositionX << axis)) &&
          pose.position[axis] != body.pose.position[axis]) {
        pose.position[axis] = body.pose.position[axis];
        snapped = true;
      }
    }
    velocity = WithoutFrozen(velocity, constraints, kFreezePositionX);
    angular = WithoutFrozen(angular, constraints, kFreezeRotationX);
    if (!PoseIsFinite(pose) || !IsFinite(velocity) || !IsFinite(angular)) {
      ReportOnce(*rigidBody, rigidBody->m_reported, kReportedPose,
                 "the step left it with a non-finite pose; put back to its last finite pose");
      pose = body.lastFinite;
      velocity = angular = glm::vec3(0.0f);
      bt.setInterpolationWorldTransform(ToBt(pose));
      snapped = true;
    }
    if (snapped) {
      bt.setWorldTransform(ToBt(pose));
      bt.setLinearVelocity(ToBt(velocity));
      bt.setAngularVelocity(ToBt(angular));
    }
    body.previousPose = body.pose;
    body.pose = pose;
    body.lastFinite = pose;
    if (!body.kinematic) {
      rigidBody->m_velocity = velocity;
      rigidBody->m_angularVelocity = angular;
    }
    Transform& transform = rigidBody->transform();
    if (!(pose == body.shown)) {
      transform.SetPositionAndRotation(pose.position, pose.rotation);
      body.shown = pose;
    }
    body.stamp = transform.changeStamp();
    PlaceParts(body);
  }
}

// The reverse of AttachPart: a body at (10, 0, 0) and an offset of (2, 1, 0) put the part back at
// (12, 1, 0). It starts from an inside-out box, so a body with no placed part ends with lo above
// hi, an empty range.
void PhysicsScene::PlaceParts(Body& body) {
  body.lo = glm::vec3(std::numeric_limits<float>::max());
  body.hi = glm::vec3(std::numeric_limits<float>::lowest());
  for (BodyPart& part : body.parts) {
    if (!part.placed) continue;
    part.world.kind = part.kind;
    part.world.halfExtents = part.halfExtents;
    part.world.center = body.pose.position + body.pose.rotation * part.local.position;
    part.world.rotation = body.pose.rotation * part.local.rotation;
    const glm::vec3 half = AabbHalfExtents(part.world);
    part.lo = part.world.center - half;
    part.hi = part.world.center + half;
    body.lo = glm::min(body.lo, part.lo);
    body.hi = glm::max(body.hi, part.hi);
  }
}

}  // namespace engine::detail
