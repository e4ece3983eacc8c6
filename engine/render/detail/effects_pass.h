#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/detail/gl.h"

namespace engine {
struct CameraProjection;
class ParticleSimulation;
class TrailHistory;
}  // namespace engine

namespace engine::detail {

// Draws particles as soft camera-facing discs and trails as camera-facing ribbons that narrow
// and fade towards their tails, blended over the scene without writing depth: one draw call
// for all of them.
class EffectsPass {
 public:
  bool Init(std::string& error);
  // Returns the draw calls made (0 when there is nothing to draw).
  int Draw(const CameraProjection& view, const ParticleSimulation& particles,
           const TrailHistory& trails, double now);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;
  };
  void AddParticles(const CameraProjection& view, const ParticleSimulation& particles);
  void AddTrails(const CameraProjection& view, const TrailHistory& trails, double now);

  GlProgram m_program;
  GLint m_viewProjection = -1;
  GlVertexArray m_vertexArray;
  GlBuffer m_vertices;
  std::vector<Vertex> m_data;
};

}  // namespace engine::detail
