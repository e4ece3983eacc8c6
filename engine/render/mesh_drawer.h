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

// One bit per side of the cube mesh, in the mesh's own axes.
enum CubeFace : uint8_t {
  kFacePlusX = 1 << 0,
  kFaceMinusX = 1 << 1,
  kFacePlusY = 1 << 2,
  kFaceMinusY = 1 << 3,
  kFacePlusZ = 1 << 4,
  kFaceMinusZ = 1 << 5,
};
inline constexpr uint8_t kAllCubeFaces = 0x3f;

// Draws a primitive mesh with the renderer's own material instance.
class MeshDrawer : public LiveListed<MeshDrawer, Switchable> {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Material material;
  // Sides of the cube mesh that something always covers (CubeFace bits), left undrawn: a
  // figure built of cubes hides the sides its cubes share.
  uint8_t hiddenFaces = 0;

  // Every renderer that is enabled on an active object, in no particular order.
  static const std::vector<MeshDrawer*>& enabledRenderers();
};

}  // namespace engine
