#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/detail/gl.h"
#include "engine/render/trail_history.h"

namespace engine {
struct CameraProjection;
class ParticleSimulation;
}  // namespace engine

namespace engine::detail {

// Draws particles as soft camera-facing discs and trails as camera-facing ribbons that narrow
// and fade towards their tails, blended over the scene without writing depth: one triangle strip
// for all of them, its pieces joined by degenerate triangles, so that a ribbon costs two
// vertices a point. Trails out of the camera's view are left out.
class EffectsPass {
 public:
  bool Init(std::string& error);
  // Returns the draw calls made (0 when there is nothing to draw).
  int Draw(const CameraProjection& view, const ParticleSimulation& particles,
           const TrailHistory& trails, double now);

 private:
  struct Vertex {
    glm::vec3 position;
    uint32_t color;
    uint8_t u, v;  // 0 or 255: the corner of a disc, the edge of a ribbon
    uint16_t padding = 0;
  };
  void Join(const Vertex& first);
  void AddParticles(const CameraProjection& view, const ParticleSimulation& particles);
  void AddTrails(const CameraProjection& view, const TrailHistory& trails, double now);

  GlProgram m_program;
  GLint m_viewProjection = -1;
  GlVertexArray m_vertexArray;
  GlBuffer m_vertices;
  std::vector<Vertex> m_data;
  std::vector<TrailPoint> m_points;
};

}  // namespace engine::detail
