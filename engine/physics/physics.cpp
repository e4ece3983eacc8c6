/*
 * Free functions that check their arguments and pass them on to the PhysicsScene returned by
 * Current(), which is looked up afresh on every call. Layer names and 32-bit collision masks live
 * in that scene's layer table, and each change to the masks is followed by LayersChanged(). On bad
 * input the layer and gravity setters log a warning and change nothing, while the layer lookups
 * quietly answer with an empty name, -1 or false.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/detail/physics_scene.h"

namespace engine::Physics {
namespace {

bool ValidLayer(int layer, const char* call) {
  if (layer >= 0 && layer < 32) return true;
  Log::Warning(std::string("physics: ") + call + ": layer " + std::to_string(layer) +
               " is not in 0..31; ignored");
  return false;
}

detail::LayerTable& Table() {
  return detail::PhysicsScene::Current().layers();
}

}  // namespace

void SetLayerName(int layer, std::string_view name) {
  if (!ValidLayer(layer, "SetLayerName")) return;
  Table().names[layer] = std::string(name);
}

const std::string& LayerToName(int layer) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNoName;
  if (layer < 0 || layer >= 32) return kNoName;
  return Table().names[layer];
}

int NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty search would otherwise match the first of
  // them.
  if (name.empty()) return -1;
  const detail::LayerTable& table = Table();
  for (int layer = 0; layer < 32; ++layer) {
    if (table.names[layer] == name) return layer;
  }
  return -1;
}

void SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a, "SetLayerCollision") || !ValidLayer(b, "SetLayerCollision")) return;
  detail::PhysicsScene& scene = detail::PhysicsScene::Current();
  detail::LayerTable& table = scene.layers();
  if (collide) {
    // Both rows are written to keep the table symmetric: for a = 3 and b = 5, bit 5 goes into
    // masks[3] and bit 3 into masks[5]. The unsigned 1u keeps the shift defined up to layer 31.
    table.masks[a] |= 1u << b;
    table.masks[b] |= 1u << a;
  } else {
    table.masks[a] &= ~(1u << b);
    table.masks[b] &= ~(1u << a);
  }
  scene.LayersChanged();
}

bool GetLayerCollision(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return Table().Meet(a, b);
}

void ResetLayers() {
  detail::PhysicsScene& scene = detail::PhysicsScene::Current();
  scene.layers() = detail::LayerTable{};
  scene.LayersChanged();
}

glm::vec3 gravity() {
  return detail::PhysicsScene::Current().gravity();
}

void SetGravity(const glm::vec3& gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Warning("physics: SetGravity: gravity is not finite; ignored");
    return;
  }
  detail::PhysicsScene::Current().SetGravity(gravity);
}

size_t OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                     std::vector<Collider*>& results) {
  // kAllLayers (-1) converts to a mask with all 32 bits set.
  return detail::PhysicsScene::Current().OverlapSphere(center, radius,
                                                       static_cast<uint32_t>(layerMask), results);
}

void SyncTransforms() {
  detail::PhysicsScene::Current().Flush();
}

void Simulate(float seconds) {
  detail::PhysicsScene::Current().Step(seconds);
}

}  // namespace engine::Physics
