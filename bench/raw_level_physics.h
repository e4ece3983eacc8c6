#pragma once

// A raw Bullet world doing the physics work of a played level, to set the engine's frame
// against: the level's colliders recorded as the game ran them, replayed the fast way. Cubes
// sit in 16 x 16-cube static compounds whose bounds are never refreshed; the group is one body
// with its saws as trigger bodies of their own, moved along the recorded path; after every step
// the manifolds give the contacts that began (a trigger or the group touching a cube it did not
// touch the step before), and every such contact asks a sphere query around the cube, as the
// game's knock does. Which cubes went is taken from the recording.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/level/game_manager.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/player_group.h"

namespace raw_level {

constexpr float kStep = 0.02f;
constexpr float kChunkSide = 16.0f;  // cubes per compound edge
constexpr int kPixelCubeLayer = 6;

// One collider as Bullet would hold it: a shape in world units and a world pose.
struct Shape {
  enum Kind { Box, Sphere, Capsule } kind = Box;
  glm::vec3 extents{0.5f};  // box: half sizes; sphere: radius in x; capsule: radius, half height
  int axis = 1;
  int layer = 0;
  bool trigger = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

Shape ShapeOf(const engine::Collider& collider) {
  const engine::Transform& t = collider.transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  Shape shape;
  shape.layer = collider.object().layer();
  shape.trigger = collider.isTrigger();
  shape.rotation = t.rotation();
  shape.position = t.position() + shape.rotation * (collider.center() * scale);
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    shape.extents = 0.5f * box->size() * scale;
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    shape.kind = Shape::Sphere;
    shape.extents.x = sphere->radius() * std::max({scale.x, scale.y, scale.z});
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    shape.kind = Shape::Capsule;
    shape.axis = capsule->direction();
    shape.extents.x = capsule->radius() * std::max(scale.x, scale.z);
    shape.extents.y = 0.5f * capsule->height() * scale.y;
  }
  return shape;
}

bool IsLive(const engine::Collider* collider) {
  return collider && collider->isActiveAndEnabled();
}

// What the physics world held at the end of one frame, for the steps of the next.
struct FrameShot {
  int steps = 0;                    // the steps this frame ran
  std::vector<uint32_t> cubesGone;  // cubes whose colliders went off during the frame
  std::vector<Shape> pieces;        // every other static collider, as indexed at the start
  std::vector<Shape> group;         // the group body's colliders, in world space
  glm::vec3 groupPosition{0.0f};
  glm::quat groupRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 groupVelocity{0.0f};
  float queryRadius = 1.0f;  // the sphere a contact with a cube asks about
};

// Reads the level's colliders once the level is built, then what changed after every frame.
class Recorder {
 public:
  void Index(const PlayerGroup& group) {
    m_group = engine::Ref<const PlayerGroup>(&group);
    // The level scene holds the stage; the game manager, which outlives it, holds the pieces.
    std::vector<engine::SceneObject*> roots = engine::SceneManager::GetActiveScene().rootObjects();
    roots.push_back(&GameManager::Instance()->object());
    std::vector<engine::Collider*> colliders;
    for (engine::SceneObject* root : roots) {
      root->GetComponentsInSubtree<engine::Collider>(colliders);
      for (engine::Collider* collider : colliders) {
        if (!IsLive(collider) || collider->attachedRigidBody() == group.rd.Get()) continue;
        (collider->GetComponent<PixelCube>() ? m_cubes : m_pieces)
            .emplace_back(engine::Ref<engine::Collider>(collider));
        (collider->GetComponent<PixelCube>() ? cubeShapes : pieceShapes)
            .push_back(ShapeOf(*collider));
      }
    }
    m_cubeLive.assign(m_cubes.size(), true);
  }

  void Record(int steps) {
    FrameShot& shot = frames.emplace_back();
    shot.steps = steps;
    for (size_t i = 0; i < m_cubes.size(); ++i) {
      if (m_cubeLive[i] && !IsLive(m_cubes[i].Get())) {
        m_cubeLive[i] = false;
        shot.cubesGone.push_back(static_cast<uint32_t>(i));
      }
    }
    for (size_t i = 0; i < m_pieces.size(); ++i) {
      const engine::Collider* piece = m_pieces[i].Get();
      shot.pieces.push_back(IsLive(piece) ? ShapeOf(*piece) : pieceShapes[i]);
    }
    const PlayerGroup* group = m_group.Get();
    const engine::RigidBody* body = group ? group->rd.Get() : nullptr;
    if (!body) return;
    shot.groupPosition = body->position();
    shot.groupRotation = body->rotation();
    shot.groupVelocity = body->velocity();
    shot.queryRadius = group->SawAttack;
    // The transforms show the interpolated pose; the colliders ride on the body's own.
    const engine::Transform& shown = body->transform();
    const glm::quat toBody = shot.groupRotation * glm::inverse(shown.rotation());
    std::vector<engine::Collider*> colliders;
    body->object().GetComponentsInSubtree<engine::Collider>(colliders);
    for (engine::Collider* collider : colliders) {
      if (!IsLive(collider) || collider->attachedRigidBody() != body) continue;
      Shape shape = ShapeOf(*collider);
      shape.position = shot.groupPosition + toBody * (shape.position - shown.position());
      shape.rotation = toBody * shape.rotation;
      shot.group.push_back(shape);
    }
  }

  std::vector<Shape> cubeShapes;
  std::vector<Shape> pieceShapes;
  std::vector<FrameShot> frames;

 private:
  engine::Ref<const PlayerGroup> m_group;
  std::vector<engine::Ref<engine::Collider>> m_cubes;
  std::vector<bool> m_cubeLive;
  std::vector<engine::Ref<engine::Collider>> m_pieces;
};

btVector3 Bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

btTransform Bt(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), Bt(position));
}

std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape) {
  switch (shape.kind) {
    case Shape::Sphere:
      return std::make_unique<btSphereShape>(shape.extents.x);
    case Shape::Capsule: {
      const float height = std::max(0.0f, 2.0f * (shape.extents.y - shape.extents.x));
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.extents.x, height);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.extents.x, height);
      return std::make_unique<btCapsuleShape>(shape.extents.x, height);
    }
    case Shape::Box:
      break;
  }
  return std::make_unique<btBoxShape>(Bt(shape.extents));
}

// Pairs only what the project's layer table lets meet, and never two static objects.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (first->isStaticOrKinematicObject() && second->isStaticOrKinematicObject()) return false;
    return engine::Physics::GetLayerCollision(first->getUserIndex(), second->getUserIndex());
  }
};

// The level's colliders in a raw Bullet world built the fast way.
class RawLevel {
 public:
  explicit RawLevel(const Recorder& recorded) {
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&m_filter);
    BuildChunks(recorded.cubeShapes);
    for (const Shape& piece : recorded.pieceShapes) {
      m_shapes.push_back(MakeShape(piece));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(m_shapes.back().get());
      object->setWorldTransform(Bt(piece.position, piece.rotation));
      AddStatic(*object, piece);
      m_pieces.push_back(std::move(object));
    }
    m_pieceShots = recorded.pieceShapes;
  }

  ~RawLevel() {
    ClearGroup();
    for (auto& chunk : m_chunks) world.removeCollisionObject(chunk.object.get());
    for (auto& piece : m_pieces) world.removeCollisionObject(piece.get());
  }

  // Takes up what the frame before left, then runs this frame's steps.
  void Frame(const FrameShot& shot) {
    RemoveCubes(shot.cubesGone);
    for (size_t i = 0; i < shot.pieces.size(); ++i) {
      const Shape& now = shot.pieces[i];
      Shape& was = m_pieceShots[i];
      if (now.position == was.position && now.rotation == was.rotation) continue;
      was = now;
      m_pieces[i]->setWorldTransform(Bt(now.position, now.rotation));
      world.updateSingleAabb(m_pieces[i].get());
    }
    PlaceGroup(shot);
    for (int i = 0; i < shot.steps; ++i) {
      world.stepSimulation(kStep, 0);
      Contacts(shot.queryRadius);
    }
  }

  long queries = 0;    // sphere queries asked, one per contact that began
  long queryHits = 0;  // cubes those queries found

 private:
  struct Chunk {
    std::unique_ptr<btCompoundShape> shape = std::make_unique<btCompoundShape>();
    std::unique_ptr<btCollisionObject> object;
    std::vector<uint32_t> cubes;  // in the compound's child order
  };
  struct Trigger {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
  };

  using Contact = std::pair<const btCollisionObject*, long>;  // a mover and a cube it touches

  // Counts the cubes a sphere query overlaps, as the game's knock collects them.
  struct QueryHits : btCollisionWorld::ContactResultCallback {
    long hits = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return object->getUserIndex() == kPixelCubeLayer;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      ++hits;
      return 0;
    }
  };

  // The cube of a chunk's manifold point, or -1 for a manifold with no chunk in it.
  long CubeOf(const btPersistentManifold& manifold, const btManifoldPoint& point) const {
    for (int side = 0; side < 2; ++side) {
      const btCollisionObject* object = side ? manifold.getBody1() : manifold.getBody0();
      if (object->getUserIndex2() <= 0) continue;
      const Chunk& chunk = m_chunks[static_cast<size_t>(object->getUserIndex2() - 1)];
      const int child = side ? point.m_index1 : point.m_index0;
      if (child < 0 || child >= static_cast<int>(chunk.cubes.size())) return -1;
      return chunk.cubes[static_cast<size_t>(child)];
    }
    return -1;
  }

  // The contacts of this step with cubes; those new since the last step ask a sphere query.
  void Contacts(float radius) {
    std::vector<Contact>& touching = m_scratch;
    touching.clear();
    const int count = m_dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
      const btPersistentManifold& manifold = *m_dispatcher.getManifoldByIndexInternal(m);
      const btCollisionObject* mover =
          manifold.getBody0()->getUserIndex2() > 0 ? manifold.getBody1() : manifold.getBody0();
      for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > 0.0f) continue;
        const long cube = CubeOf(manifold, point);
        if (cube >= 0) touching.emplace_back(mover, cube);
      }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    for (const Contact& contact : touching) {
      if (std::binary_search(m_touching.begin(), m_touching.end(), contact)) continue;
      Query(m_cubeAt[static_cast<size_t>(contact.second)], radius);
    }
    std::swap(m_touching, m_scratch);
  }

  void Query(const btVector3& at, float radius) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    QueryHits hits;
    world.contactTest(&probe, hits);
    ++queries;
    queryHits += hits.hits;
  }

  void AddStatic(btCollisionObject& object, const Shape& shape) {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setUserIndex(shape.layer);
    world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    object.setActivationState(ISLAND_SLEEPING);
  }

  void BuildChunks(const std::vector<Shape>& cubes) {
    if (cubes.empty()) return;
    const glm::vec3 size = 2.0f * cubes.front().extents;
    m_cubeBox = std::make_unique<btBoxShape>(Bt(cubes.front().extents));
    std::map<std::pair<long, long>, size_t> byCell;
    m_cubeChunk.resize(cubes.size());
    for (uint32_t i = 0; i < cubes.size(); ++i) {
      const Shape& cube = cubes[i];
      const std::pair<long, long> cell{
          std::lround(std::floor(cube.position.x / size.x / kChunkSide)),
          std::lround(std::floor(cube.position.z / size.z / kChunkSide))};
      auto [found, added] = byCell.try_emplace(cell, m_chunks.size());
      if (added) m_chunks.emplace_back();
      Chunk& chunk = m_chunks[found->second];
      chunk.shape->addChildShape(Bt(cube.position, cube.rotation), m_cubeBox.get());
      chunk.cubes.push_back(i);
      m_cubeChunk[i] = static_cast<uint32_t>(found->second);
      m_cubeAt.push_back(Bt(cube.position));
    }
    for (Chunk& chunk : m_chunks) {
      chunk.object = std::make_unique<btCollisionObject>();
      chunk.object->setCollisionShape(chunk.shape.get());
      AddStatic(*chunk.object, cubes[chunk.cubes.front()]);
      chunk.object->setUserIndex2(static_cast<int>(&chunk - m_chunks.data()) + 1);
    }
  }

  // A knocked-off cube leaves its compound; the compound's bounds stay as they were.
  void RemoveCubes(const std::vector<uint32_t>& gone) {
    for (const uint32_t cube : gone) {
      Chunk& chunk = m_chunks[m_cubeChunk[cube]];
      const auto at = std::find(chunk.cubes.begin(), chunk.cubes.end(), cube);
      const int index = static_cast<int>(at - chunk.cubes.begin());
      chunk.shape->removeChildShapeByIndex(index);
      *at = chunk.cubes.back();  // Bullet moves the last child into the gap
      chunk.cubes.pop_back();
    }
  }

  // The group's solid colliders as one compound body, its triggers as bodies of their own;
  // built again when the roster changes the set of colliders.
  void PlaceGroup(const FrameShot& shot) {
    if (shot.group.size() != m_groupShapes.size()) BuildGroup(shot);
    const btTransform pose = Bt(shot.groupPosition, shot.groupRotation);
    if (m_body) {
      m_body->setWorldTransform(pose);
      m_body->setInterpolationWorldTransform(pose);
      m_body->setLinearVelocity(Bt(shot.groupVelocity));
    }
    size_t trigger = 0;
    for (const Shape& shape : shot.group) {
      if (!shape.trigger) continue;
      btRigidBody& body = *m_triggers[trigger++].body;
      body.setWorldTransform(Bt(shape.position, shape.rotation));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.setLinearVelocity(Bt(shot.groupVelocity));
    }
  }

  void BuildGroup(const FrameShot& shot) {
    ClearGroup();
    m_groupShapes.clear();
    m_groupCompound = std::make_unique<btCompoundShape>();
    const btTransform toBody = Bt(shot.groupPosition, shot.groupRotation).inverse();
    int groupLayer = 0;
    for (const Shape& shape : shot.group) {
      m_groupShapes.push_back(MakeShape(shape));
      if (shape.trigger) {
        Trigger& trigger = m_triggers.emplace_back();
        trigger.body = MakeBody(*m_groupShapes.back(), shape.layer, true);
      } else {
        m_groupCompound->addChildShape(toBody * Bt(shape.position, shape.rotation),
                                       m_groupShapes.back().get());
        groupLayer = shape.layer;
      }
    }
    if (m_groupCompound->getNumChildShapes() > 0) {
      m_body = MakeBody(*m_groupCompound, groupLayer, false);
    }
  }

  std::unique_ptr<btRigidBody> MakeBody(btCollisionShape& shape, int layer, bool trigger) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(1.0f, inertia);
    auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &shape, inertia);
    if (trigger) {
      body->setCollisionFlags(body->getCollisionFlags() |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    body->setUserIndex(layer);
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    body->setGravity(btVector3(0, 0, 0));
    body->setAngularFactor(0.0f);
    return body;
  }

  void ClearGroup() {
    if (m_body) world.removeRigidBody(m_body.get());
    for (Trigger& trigger : m_triggers) world.removeRigidBody(trigger.body.get());
    m_body.reset();
    m_triggers.clear();
  }

  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher{&m_configuration};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  LayerFilter m_filter;

 public:
  btDiscreteDynamicsWorld world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};

 private:
  std::unique_ptr<btBoxShape> m_cubeBox;
  std::vector<Chunk> m_chunks;
  std::vector<uint32_t> m_cubeChunk;
  std::vector<btVector3> m_cubeAt;
  std::vector<Contact> m_touching;  // the last step's contacts, sorted
  std::vector<Contact> m_scratch;
  std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
  std::vector<std::unique_ptr<btCollisionObject>> m_pieces;
  std::vector<Shape> m_pieceShots;
  std::vector<std::unique_ptr<btCollisionShape>> m_groupShapes;
  std::unique_ptr<btCompoundShape> m_groupCompound;
  std::unique_ptr<btRigidBody> m_body;
  std::vector<Trigger> m_triggers;
};

}  // namespace raw_level
