/*
 * Builds the vertices and indices of the primitive meshes on the first request and shares them
 * from then on. Each Make function fills its own Builder, round shapes by stacking rings of
 * vertices and joining neighbouring rings with bands. Callers need not care about winding, since
 * Builder orients each triangle by an outward direction. Finish measures the bounding radius and
 * gives the data away, so it comes last.
 */
#include "engine/render/primitive_meshes.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kSegments = 24;

class Builder {
 public:
  // Indices are 16 bits wide, which limits a mesh to 65536 vertices; the sphere, the largest here,
  // has 425. The normal may have any length but zero.
  uint16_t Vertex(glm::vec3 position, glm::vec3 normal) {
    m_data.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<uint16_t>(m_data.vertices.size() - 1);
  }
  // Corners in any order; flipped if needed so that the winding agrees with `outward`.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, glm::vec3 outward) {
    const glm::vec3 pa = m_data.vertices[a].position;
    const glm::vec3 n =
        glm::cross(m_data.vertices[b].position - pa, m_data.vertices[c].position - pa);
    // Swapping two corners reverses the cross product. For (0,0,0), (1,0,0), (0,0,1) it is
    // (0,-1,0), so with +y as outward the last two are exchanged.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m_data.indices.insert(m_data.indices.end(), {a, b, c});
  }
  // The corners must follow the outline, in either direction, because the quad is split along a-c.
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, glm::vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }
  // Triangles whose own face normal decides (curved surfaces, where corners differ).
  void FaceTriangle(uint16_t a, uint16_t b, uint16_t c) {
    const glm::vec3 centre =
        (m_data.vertices[a].position + m_data.vertices[b].position + m_data.vertices[c].position) /
        3.0f;
    const glm::vec3 normal =
        m_data.vertices[a].normal + m_data.vertices[b].normal + m_data.vertices[c].normal;
    // If the corner normals cancel out, the direction from the origin to the triangle's centre
    // stands in for them, which suits shapes built around the origin.
    Triangle(a, b, c, glm::dot(normal, normal) > 1e-12f ? normal : centre);
  }
  MeshData Finish() {
    for (const MeshVertex& v : m_data.vertices) {
      m_data.boundingRadius = std::max(m_data.boundingRadius, glm::length(v.position));
    }
    return std::move(m_data);
  }

 private:
  MeshData m_data;
};

// Each side gets four vertices of its own, 24 in all, so that its normal stays flat up to the
// edges. Sides come out as -x, +x, -y, +y, -z, +z with six indices each; the CubeFace bits start
// with +x instead, so a bit's number is not a side's place in this order.
MeshData MakeCube() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = side;
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      std::array<uint16_t, 4> corners{};
      const float su[4] = {-1, 1, 1, -1};
      const float sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        glm::vec3 p = n * 0.5f;
        p[u] = su[i] * 0.5f;
        p[v] = sv[i] * 0.5f;
        corners[static_cast<size_t>(i)] = b.Vertex(p, n);
      }
      b.Quad(corners[0], corners[1], corners[2], corners[3], n);
    }
  }
  return b.Finish();
}

// A ring of vertices around y at height y and radius r, with the given normals.
std::vector<uint16_t> Ring(Builder& b, float y, float radius, float normalY, float normalRadial) {
  std::vector<uint16_t> ring;
  // The last vertex repeats the position of the first, giving 25 for 24 segments, so bands and
  // caps can pair i with i + 1 without wrapping round.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
    const glm::vec3 radial{std::cos(a), 0.0f, std::sin(a)};
    ring.push_back(b.Vertex(radial * radius + glm::vec3(0, y, 0),
                            radial * normalRadial + glm::vec3(0, normalY, 0)));
  }
  return ring;
}

// Both rings need the same number of vertices, as the upper one is indexed by the lower one's
// size.
void Band(Builder& b, const std::vector<uint16_t>& lower, const std::vector<uint16_t>& upper) {
  for (size_t i = 0; i + 1 < lower.size(); ++i) {
    b.FaceTriangle(lower[i], lower[i + 1], upper[i + 1]);
    b.FaceTriangle(lower[i], upper[i + 1], upper[i]);
  }
}

// The cap has its own ring because its normals point along y; sharing the side's radial normals
// would shade the rim as if it were round.
void Cap(Builder& b, float y, float radius, float facing) {
  const uint16_t centre = b.Vertex({0, y, 0}, {0, facing, 0});
  const std::vector<uint16_t> ring = Ring(b, y, radius, facing, 0.0f);
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    b.Triangle(centre, ring[i], ring[i + 1], {0, facing, 0});
  }
}

// Rings of a sphere of `radius` from latitude `from` to `to` (radians, -pi/2 at the bottom),
// shifted by `lift` along y.
std::vector<std::vector<uint16_t>> SphereRings(Builder& b, float radius, float from, float to,
                                               int steps, float lift) {
  std::vector<std::vector<uint16_t>> rings;
  for (int i = 0; i <= steps; ++i) {
    // Both ends are included, so `steps` bands need steps + 1 rings, and `steps` must be above
    // zero. Eight steps over a quarter turn are 11.25 degrees each.
    const float lat = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    rings.push_back(Ring(b, lift + radius * std::sin(lat), radius * std::cos(lat), std::sin(lat),
                         std::cos(lat)));
  }
  return rings;
}

void Bands(Builder& b, const std::vector<std::vector<uint16_t>>& rings) {
  for (size_t i = 0; i + 1 < rings.size(); ++i) Band(b, rings[i], rings[i + 1]);
}

MeshData MakeSphere() {
  Builder b;
  Bands(b, SphereRings(b, 0.5f, -glm::half_pi<float>(), glm::half_pi<float>(), 16, 0.0f));
  return b.Finish();
}

MeshData MakeCylinder() {
  Builder b;
  // The two Ring calls may run in either order; only the vertex numbering depends on it, as Band
  // works from the returned indices.
  Band(b, Ring(b, -0.5f, 0.5f, 0.0f, 1.0f), Ring(b, 0.5f, 0.5f, 0.0f, 1.0f));
  Cap(b, 0.5f, 0.5f, 1.0f);
  Cap(b, -0.5f, 0.5f, -1.0f);
  return b.Finish();
}

MeshData MakeCapsule() {
  Builder b;
  const float r = 0.25f;
  // The straight part spans y from -0.25 to 0.25, and the half spheres of radius 0.25 bring the
  // total height to 1.
  const float half = 0.5f - r;
  Bands(b, SphereRings(b, r, -glm::half_pi<float>(), 0.0f, 8, -half));
  Band(b, Ring(b, -half, r, 0.0f, 1.0f), Ring(b, half, r, 0.0f, 1.0f));
  Bands(b, SphereRings(b, r, 0.0f, glm::half_pi<float>(), 8, half));
  return b.Finish();
}

// One face only, wound for the side its normal points to.
MeshData MakeFlat(bool plane) {
  Builder b;
  const glm::vec3 n = plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
  auto at = [plane](float u, float v) {
    return plane ? glm::vec3(u, 0.0f, v) : glm::vec3(u, v, 0.0f);
  };
  const uint16_t a = b.Vertex(at(-0.5f, -0.5f), n);
  const uint16_t c = b.Vertex(at(0.5f, -0.5f), n);
  const uint16_t d = b.Vertex(at(0.5f, 0.5f), n);
  const uint16_t e = b.Vertex(at(-0.5f, 0.5f), n);
  b.Quad(a, c, d, e, n);
  return b.Finish();
}

}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveMesh mesh) {
  // The entries must follow the order of PrimitiveMesh, whose value is the index.
  static const std::array<MeshData, kPrimitiveMeshCount> meshes = {
      MakeCube(), MakeCylinder(), MakeSphere(), MakeCapsule(), MakeFlat(true), MakeFlat(false),
  };
  const auto index = static_cast<size_t>(mesh);
  // A value outside the enum gets the cube.
  return meshes[index < meshes.size() ? index : 0];
}

}  // namespace engine
