// Pairs after a step: trigger pairs from our own grids and shape tests, solid contacts from
// Bullet's manifolds; both compared with the last step's to find enters and exits, which are
// then delivered to the components of the objects involved.

#include <algorithm>

#include "engine/physics/contact.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/shape_sweep.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

// A manifold point at most this far apart counts as touching.
constexpr float kTouchDistance = 0.01f;

// Calls `call` on every live, enabled component of `target` until the object goes.
template <class Call>
void Send(const Ref<SceneObject>& target, Call&& call) {
  SceneObject* object = target.Get();
  if (!object || object->isDestroyRequested() || !object->activeInHierarchy()) return;
  const size_t count = object->components().size();
  for (size_t i = 0; i < count; ++i) {
    object = target.Get();
    if (!object || i >= object->components().size()) return;
    Component& component = *object->components()[i];
    if (component.isActiveAndEnabled()) call(component);
  }
}

}  // namespace

// Stores the pair with the lower serial first, so it gets the same key whichever side was found
// first. Serials 7 and 3 give a key with 3 in the high half and 7 in the low half; a and b are
// swapped and the normal is negated, so that it still points from b towards a.
void PhysicsScene::AddCandidate(std::vector<Candidate>& out, uint32_t a, uint32_t b,
                                const glm::vec3& point, const glm::vec3& normal, float depth) {
  uint32_t serialA = m_records[a].serial;
  uint32_t serialB = m_records[b].serial;
  if (serialA > serialB) {
    out.push_back({(uint64_t{serialB} << 32) | serialA, b, a, point, -normal, depth});
  } else {
    out.push_back({(uint64_t{serialA} << 32) | serialB, a, b, point, normal, depth});
  }
}

void PhysicsScene::FindTriggerPairs() {
  m_foundTriggers.clear();
  m_moving.clear();
  for (uint32_t bodyIndex = 0; bodyIndex < m_bodies.size(); ++bodyIndex) {
    const Body& body = m_bodies[bodyIndex];
    if (!body.rigidBody) continue;
    for (uint32_t partIndex = 0; partIndex < body.parts.size(); ++partIndex) {
      const BodyPart& part = body.parts[partIndex];
      if (!part.placed) continue;
      const ColliderRecord& record = m_records[part.record];
      m_moving.push_back({part.lo, part.hi, bodyIndex, partIndex, record.layer, record.trigger});
      // A dynamic part that moved further than its own size is swept along its motion, so
      // that it meets the thin triggers and the cubes it passed through in the step.
      WorldShape from = part.world;
      from.center = body.previousPose.position + body.previousPose.rotation * part.local.position;
      from.rotation = body.previousPose.rotation * part.local.rotation;
      const glm::vec3 motion = part.world.center - from.center;
      const float size = InscribedRadius(part.world);
      const bool swept = !body.kinematic && glm::dot(motion, motion) > size * size;
      glm::vec3 lo = part.lo;
      glm::vec3 hi = part.hi;
      if (swept) {
        const glm::vec3 half = AabbHalfExtents(from);
        lo = glm::min(lo, from.center - half);
        hi = glm::max(hi, from.center + half);
      }
      auto visit = [&](const StaticGrid::Hit& hit) {
        if (!m_layers.Meet(record.layer, hit.layer())) return;
        const WorldShape other = hit.Shape();
        if (!ShapesOverlap(part.world, other) &&
            !(swept && TouchesOnTheWay(from, part.world, other))) {
          return;
        }
        AddCandidate(m_foundTriggers, part.record, hit.record(), hit.center(), glm::vec3(0.0f),
                     0.0f);
      };
      // Solid parts meet static triggers here; static solids they meet in Bullet.
      const uint32_t meets = m_layers.masks[record.layer];
      if (meets & m_triggerGrid.layers()) m_triggerGrid.Query(lo, hi, visit);
      if (record.trigger && (meets & m_solidGrid.layers())) m_solidGrid.Query(lo, hi, visit);
    }
  }
  FindMovingPairs(m_moving, m_layers.masks, m_movingPairs);
  for (const MovingPair& pair : m_movingPairs) {
    const MovingEntry& first = m_moving[pair.first];
    const MovingEntry& second = m_moving[pair.second];
    const BodyPart& firstPart = m_bodies[first.body].parts[first.part];
    const BodyPart& secondPart = m_bodies[second.body].parts[second.part];
    if (!ShapesOverlap(firstPart.world, secondPart.world)) continue;
    AddCandidate(m_foundTriggers, firstPart.record, secondPart.record, secondPart.world.center,
                 glm::vec3(0.0f), 0.0f);
  }
}

// Turns a Bullet object and a child index into a collider record. User index 1 tells the kind of
// owner and user index 2 its place in that kind's array. An unknown kind or a child out of range
// gives kNone, and FindContacts drops the point.
uint32_t PhysicsScene::RecordOf(const btCollisionObject& object, int child) const {
  const auto owner = static_cast<uint32_t>(object.getUserIndex2());
  switch (object.getUserIndex()) {
    case kOwnerBody: {
      const Body& body = m_bodies[owner];
      if (child < 0 || static_cast<size_t>(child) >= body.childParts.size()) return kNone;
      return body.parts[body.childParts[static_cast<size_t>(child)]].record;
    }
    case kOwnerChunk: {
      // childRecords is in the same order as the compound's children. AddToChunk and
      // RemoveFromChunk change both alike, and this lookup relies on it.
      const Chunk& chunk = m_chunks[owner];
      if (child < 0 || static_cast<size_t>(child) >= chunk.childRecords.size()) return kNone;
      return chunk.childRecords[static_cast<size_t>(child)];
    }
    case kOwnerSingle:
      return m_singles[owner].record;
    default:
      return kNone;
  }
}

// Adds one candidate for each touching point, so a pair can appear several times; Diff keeps the
// deepest.
void PhysicsScene::FindContacts() {
  m_foundContacts.clear();
  const int manifolds = m_dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& first = *manifold->getBody0();
    const btCollisionObject& second = *manifold->getBody1();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // The distance is negative when the shapes penetrate: -0.02 and 0.005 count as touching,
      // 0.02 does not.
      if (point.getDistance() > kTouchDistance) continue;
      // Records are looked up per point because one manifold between compounds can hold points of
      // different children, and so of different pairs.
      const uint32_t a = RecordOf(first, point.m_index0);
      const uint32_t b = RecordOf(second, point.m_index1);
      if (a == kNone || b == kNone) continue;
      // Bullet's normal points from the second object towards the first.
      AddCandidate(m_foundContacts, a, b, ToGlm(point.getPositionWorldOnB()),
                   ToGlm(point.m_normalWorldOnB), point.getDistance());
    }
  }
}

PairState PhysicsScene::MakePair(const Candidate& candidate) const {
  PairState pair;
  pair.key = candidate.key;
  auto side = [this](uint32_t id, Ref<Collider>& collider, Ref<SceneObject>& object,
                     Ref<SceneObject>& bodyObject, Ref<RigidBody>& body) {
    const ColliderRecord& record = m_records[id];
    Collider* own = m_colliderOf[id];
    collider = own;
    object = &own->object();
    if (record.body == kNone) return glm::vec3(0.0f);
    const Body& owner = m_bodies[record.body];
    body = owner.rigidBody;
    if (&owner.rigidBody->object() != &own->object()) {
      bodyObject = &owner.rigidBody->object();
    }
    return owner.stepVelocity;
  };
  const glm::vec3 velocityA = side(candidate.a, pair.a, pair.aObject, pair.aBodyObject, pair.aBody);
  const glm::vec3 velocityB = side(candidate.b, pair.b, pair.bObject, pair.bBodyObject, pair.bBody);
  pair.point = candidate.point;
  pair.normal = candidate.normal;
  pair.relativeVelocity = velocityB - velocityA;
  return pair;
}

// Merges two lists ordered by key. With old pairs 2 and 5 and found pairs 5 and 7, pair 2 exits, 5
// is kept and 7 enters. Events are appended, so they pile up until Deliver clears them.
void PhysicsScene::Diff(std::vector<Candidate>& found, std::vector<PairState>& pairs,
                        EventKind enter, EventKind exit, bool keepContact) {
  // Deepest point first for each pair.
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.key != b.key ? a.key < b.key : a.depth < b.depth;
  });
  m_nextPairs.clear();
  size_t j = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    const Candidate& candidate = found[i];
    // Further points of the same pair are skipped; the sort put the deepest one first.
    if (i > 0 && found[i - 1].key == candidate.key) continue;
    while (j < pairs.size() && pairs[j].key < candidate.key) m_events.push_back({exit, pairs[j++]});
    if (j < pairs.size() && pairs[j].key == candidate.key) {
      // A kept pair carries over its references and the relative velocity from when it entered; at
      // most the point and normal are renewed.
      PairState& kept = m_nextPairs.emplace_back(pairs[j++]);
      if (keepContact) {
        kept.point = candidate.point;
        kept.normal = candidate.normal;
      }
      continue;
    }
    m_nextPairs.push_back(MakePair(candidate));
    m_events.push_back({enter, m_nextPairs.back()});
  }
  while (j < pairs.size()) m_events.push_back({exit, pairs[j++]});
  // The new list was built in key order, which the next merge needs of its old pairs. Swapping
  // lets the two vectors reuse their storage.
  pairs.swap(m_nextPairs);
}

void PhysicsScene::Deliver() {
  for (size_t i = 0; i < m_events.size(); ++i) {
    const Event& event = m_events[i];
    const PairState& pair = event.pair;
    switch (event.kind) {
      case EventKind::TriggerEntered:
      case EventKind::TriggerExited: {
        const bool entering = event.kind == EventKind::TriggerEntered;
        // A trigger call needs the other collider alive; a destroyed one ends its pairs silently.
        auto sendTo = [entering](const Ref<SceneObject>& target, const Ref<Collider>& other) {
          Send(target, [&](Component& component) {
            Collider* collider = other.Get();
            if (!collider) return;
            if (entering) {
              component.OnTriggerEntered(*collider);
            } else {
              component.OnTriggerExited(*collider);
            }
          });
        };
        sendTo(pair.aObject, pair.b);
        sendTo(pair.aBodyObject, pair.b);
        sendTo(pair.bObject, pair.a);
        sendTo(pair.bBodyObject, pair.a);
        break;
      }
      case EventKind::ContactBegan:
      case EventKind::ContactEnded: {
        const bool entering = event.kind == EventKind::ContactBegan;
        const Contact forA{pair.b, pair.bBody, pair.point, pair.normal, pair.relativeVelocity};
        const Contact forB{pair.a, pair.aBody, pair.point, -pair.normal, -pair.relativeVelocity};
        auto sendTo = [entering](const Ref<SceneObject>& target, const Contact& contact) {
          Send(target, [&](Component& component) {
            if (entering) {
              component.OnContactBegan(contact);
            } else {
              component.OnContactEnded(contact);
            }
          });
        };
        sendTo(pair.aObject, forA);
        sendTo(pair.aBodyObject, forA);
        sendTo(pair.bObject, forB);
        sendTo(pair.bBodyObject, forB);
        break;
      }
    }
  }
  m_events.clear();
}

}  // namespace engine::detail
