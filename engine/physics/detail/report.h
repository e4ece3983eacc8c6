#pragma once

// Private to engine/physics: one log line per problem and component.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace engine::detail {

enum ReportBit : uint8_t {
  kReportedPose = 1,
  kReportedSize = 2,
  kReportedFlat = 4,
  kReportedValue = 8,
  kReportedMass = 16,
  kReportedZeroMass = 32,
};

// "BoxCollider on 'Cube'".
std::string Describe(const Component& component);
std::string FormatVector(const glm::vec3& value);
// Writes "physics: <component>: <problem>" once per bit and collider.
void ReportOnce(Collider& collider, uint8_t bit, std::string_view problem);
// Writes "physics: <component>: <problem>" when `bit` is not yet in `reported`, then sets it.
void ReportOnce(const Component& component, uint8_t& reported, uint8_t bit,
                std::string_view problem);

}  // namespace engine::detail
