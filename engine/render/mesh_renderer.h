#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/live_listed.h"

namespace engine {

// The built-in meshes, each filling a unit cube centred on its object's origin: a cylinder or
// capsule stands along y, a plane lies in x-z facing +y, a quad stands in x-y facing −z.
enum class PrimitiveMesh : uint8_t { Cube, Cylinder, Sphere, Capsule, Plane, Quad };

// Draws a primitive mesh with the renderer's own material instance.
class MeshRenderer : public LiveListed<MeshRenderer, Behaviour> {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Material material;

  // Every renderer that is enabled on an active object, in no particular order.
  static const std::vector<MeshRenderer*>& enabledRenderers();
};

}  // namespace engine
