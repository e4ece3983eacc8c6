#include "engine/physics/detail/report.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

std::string Describe(const Component& component) {
  const char* type = "Component";
  if (dynamic_cast<const BoxCollider*>(&component)) type = "BoxCollider";
  if (dynamic_cast<const SphereCollider*>(&component)) type = "SphereCollider";
  if (dynamic_cast<const CapsuleCollider*>(&component)) type = "CapsuleCollider";
  if (dynamic_cast<const RigidBody*>(&component)) type = "RigidBody";
  if (!component.isAttached()) return std::string(type) + " (not on an object yet)";
  return std::string(type) + " on '" + component.object().name() + "'";
}

std::string FormatVector(const glm::vec3& value) {
  // Room to spare: %g prints a float in about 12 characters at most, as in -1.17549e-38, so three
  // of them with the punctuation stay under 50.
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(value.x),
                static_cast<double>(value.y), static_cast<double>(value.z));
  return text;
}

void ReportOnce(Collider& collider, uint8_t bit, std::string_view problem) {
  ReportOnce(collider, collider.m_reported, bit, problem);
}

void ReportOnce(const Component& component, uint8_t& reported, uint8_t bit,
                std::string_view problem) {
  if (reported & bit) return;
  reported |= bit;
  Log::Warning("physics: " + Describe(component) + ": " + std::string(problem));
}

}  // namespace engine::detail
