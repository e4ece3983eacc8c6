// Continuous collision. Bullet's own (setCcdMotionThreshold, setCcdSweptSphereRadius) only
// acts on bodies whose shape is convex, never on our compounds, and the speculative contacts
// it makes take no restitution, so that a bouncing ball loses most of its speed at every wall.
// Instead, after the step, a fast body's sphere is swept along its motion against the static
// solids of our grid and the body is put back where it first touched one; its velocity is
// kept, so the next step's contact bounces it at full speed.

#include <algorithm>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/shape_sweep.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail {
namespace {

// A body whose origin lies in none of its solid parts still keeps its origin out of walls.
constexpr float kMinSweptRadius = 0.05f;

// Radius of the largest sphere about the body's origin inside the part.
float RoomAroundOrigin(const BodyPart& part) {
  const glm::vec3 origin = glm::conjugate(part.local.rotation) * -part.local.position;
  switch (part.kind) {
    case ShapeKind::Sphere:
      return part.halfExtents.x - glm::length(origin);
    case ShapeKind::Capsule: {
      const float along = std::clamp(origin.y, -part.halfExtents.y, part.halfExtents.y);
      return part.halfExtents.x - glm::length(origin - glm::vec3(0.0f, along, 0.0f));
    }
    case ShapeKind::Box:
      break;
  }
  const glm::vec3 room = part.halfExtents - glm::abs(origin);
  return std::min({room.x, room.y, room.z});
}

float SweptRadius(const Body& body) {
  float radius = kMinSweptRadius;
  for (const BodyPart& part : body.parts) {
    if (part.child != kNone && part.placed) radius = std::max(radius, RoomAroundOrigin(part));
  }
  return radius;
}

}  // namespace

void PhysicsScene::ClampFastBodies() {
  for (Body& body : m_bodies) {
    const RigidBody* rigidBody = body.rigidBody;
    if (!rigidBody || !rigidBody->continuousCollision() || body.kinematic || body.mask == 0) {
      continue;
    }
    btTransform end = body.bt->getWorldTransform();
    const glm::vec3 from = body.pose.position;
    const glm::vec3 motion = ToGlm(end.getOrigin()) - from;
    const float radius = SweptRadius(body);
    // Slower than its own size per step, the discrete contacts cannot miss a wall.
    if (!IsFinite(motion) || glm::dot(motion, motion) <= radius * radius) continue;
    const glm::vec3 lo = glm::min(from, from + motion) - glm::vec3(radius);
    const glm::vec3 hi = glm::max(from, from + motion) + glm::vec3(radius);
    float first = 1.0f;
    m_solidGrid.Query(lo, hi, [&](const StaticGrid::Hit& hit) {
      if (!((body.mask >> hit.layer()) & 1u)) return;
      float fraction = 1.0f;
      // A solid it touches already is the discrete contact's to resolve.
      if (SweepSphere(from, motion, radius, hit.Shape(), fraction) && fraction > 0.0f) {
        first = std::min(first, fraction);
      }
    });
    if (first >= 1.0f) continue;
    end.setOrigin(ToBt(from + motion * first));
    body.bt->proceedToTransform(end);
  }
}

}  // namespace engine::detail
