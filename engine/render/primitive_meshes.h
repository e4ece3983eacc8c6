#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh_drawer.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
};

// Triangles with outward normals; seen from outside, each triangle's corners run clockwise in
// the world's left-handed axes (so (b - a) x (c - a) points out of the surface).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  float boundingRadius = 0.0f;  // of the vertices around the origin
};

// The geometry of a built-in mesh, made once. Each fits a box of one unit around the origin:
// cube 1 × 1 × 1; sphere of diameter 1; cylinder of diameter 1 and height 1 along y; capsule of
// diameter 0.5 and height 1 along y; plane 1 × 1 in x and z facing +y; quad 1 × 1 in x and y
// facing -z (towards a camera that looks along +z).
const MeshData& PrimitiveMeshData(PrimitiveMesh mesh);

inline constexpr int kPrimitiveMeshCount = 6;

}  // namespace engine
