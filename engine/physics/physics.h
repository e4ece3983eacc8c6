#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;

// Settings and queries of the current Runtime's physics world. The world steps by itself in
// the frame loop's fixed steps (0.02 s of game time each, after OnPhysicsStep) and delivers the
// trigger and collision events of each step right after it.
namespace Physics {

constexpr int kAllLayers = -1;

// Layer names, 0 to 31; only layer 0 ("Default") is named at first. Out-of-range layers are
// refused with a log line (the table comes from content).
void SetLayerName(int layer, std::string_view name);
// "" for an unnamed or out-of-range layer.
const std::string& LayerToName(int layer);
// The lowest layer with that name, or -1.
int NameToLayer(std::string_view name);
// Whether colliders on layers a and b touch, trigger and report each other; all pairs do at
// first. Symmetric.
void SetLayerCollision(int a, int b, bool collide);
bool GetLayerCollision(int a, int b);
// Back to the first table: only layer 0 named, every layer meeting every layer.
void ResetLayers();

glm::vec3 gravity();
void SetGravity(const glm::vec3& gravity);

// Every enabled collider on a layer of `layerMask` that the sphere touches (exactly, against
// rotated and scaled shapes), sorted by Collider::serial(), into `results` (cleared first).
// Pointers stay valid until the end of the frame. Returns the count.
size_t OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                     std::vector<Collider*>& results);

// Takes up new, changed and moved colliders now rather than at the next step.
void SyncTransforms();
// One step of `seconds` outside the frame loop, events included (tools and tests).
void Simulate(float seconds);

}  // namespace Physics
}  // namespace engine
