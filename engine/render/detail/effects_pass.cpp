#include "engine/render/detail/effects_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera_projection.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_history.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/trail_ribbon.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uv (0.5, 0.5) is the middle of a disc or of a ribbon's width; alpha falls off to its rim. A
// pixel of no alpha blends to nothing, so none is discarded.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - d) * 3.0, 0.0, 1.0));
}
)";

// Normalised bytes: 0 and 255 reach the shader as 0 and 1, and 128 as about 0.502, near enough to
// the middle.
constexpr uint8_t kLow = 0;
constexpr uint8_t kMiddle = 128;
constexpr uint8_t kHigh = 255;

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, the order in which the colour attribute reads them. NaN becomes 0 first, because clamp would
// let it through to lround.
uint32_t Pack(const Color& c) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(
        std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace

bool EffectsPass::Init(std::string& error) {
  m_program = BuildProgram(kVertexShader, kFragmentShader, error);
  if (!m_program) return false;
  m_viewProjection = glGetUniformLocation(m_program.get(), "uViewProjection");
  m_vertexArray = MakeVertexArray();
  m_vertices = MakeBuffer();
  glBindVertexArray(m_vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void EffectsPass::AddParticles(const CameraProjection& view, const ParticleSimulation& particles) {
  // The camera's right and up in world space are the first two rows of its view matrix.
  const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
  const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
  for (const ParticleSystem* system : ParticleSystem::enabledSystems()) {
    const std::vector<Particle>& list = particles.ParticlesOf(*system);
    if (list.empty()) continue;
    const glm::mat4& toWorld = system->transform().localToWorldMatrix();
    for (const Particle& p : list) {
      // The object's transform moves the centre alone; its scale does not change the disc's size.
      const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
      const glm::vec3 r = right * (p.size * 0.5f);
      const glm::vec3 u = up * (p.size * 0.5f);
      const uint32_t color = Pack(ParticleColor(*system, p));
      // Corners run bottom left, bottom right, top left, top right, so that four strip vertices
      // make the square's two triangles.
      const Vertex a{centre - r - u, color, kLow, kLow};
      Join(a);
      m_data.insert(m_data.end(), {a,
                                   {centre + r - u, color, kHigh, kLow},
                                   {centre - r + u, color, kLow, kHigh},
                                   {centre + r + u, color, kHigh, kHigh}});
    }
  }
}

// Two degenerate triangles lead from the strip's last vertex to `first`.
void EffectsPass::Join(const Vertex& first) {
  // The first piece needs no bridge. Callers append `first` again themselves, so y, z followed by
  // a, b becomes y, z, z, a, a, b: a triangle across the gap repeats a vertex and covers no
  // pixels.
  if (m_data.empty()) return;
  const Vertex last = m_data.back();
  m_data.push_back(last);
  m_data.push_back(first);
}

void EffectsPass::AddTrails(const CameraProjection& view, const TrailHistory& trails, double now) {
  // The last column of the inverse view matrix is the camera's position.
  const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
  const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
  for (const TrailHistory::ActiveTrail& active : trails.active()) {
    const TrailRenderer& trail = *active.trail;
    ThinTrailPoints(*active.points, {active.head, now}, m_points);
    const std::vector<TrailPoint>& points = m_points;
    if (points.size() < 2) continue;
    glm::vec3 low = points[0].position;
    glm::vec3 high = low;
    for (const TrailPoint& p : points) {
      low = glm::min(low, p.position);
      high = glm::max(high, p.position);
    }
    // Radius of a sphere round the points' box, plus half the width: a box 6 by 8 by 0 and a width
    // of 1 give 5 + 0.5.
    const float reach = glm::length(high - low) * 0.5f + trail.width * 0.5f;
    if (!frustum.IntersectsSphere((low + high) * 0.5f, reach)) continue;

    const float lifetime = std::max(trail.time, 1e-3f);
    const Color color = trail.color();
    // Corners at each point across the ribbon, facing the camera.
    for (size_t i = 0; i < points.size(); ++i) {
      // The direction at a point spans both its neighbours, which smooths the bends; an end point
      // uses its single neighbour.
      const glm::vec3 prev = points[i == 0 ? 0 : i - 1].position;
      const glm::vec3 next = points[std::min(i + 1, points.size() - 1)].position;
      const glm::vec3 along = next - prev;
      const glm::vec3 toEye = eye - points[i].position;
      // Perpendicular to the trail and to the line of sight, so the ribbon shows its full width.
      // The product vanishes where points coincide or the trail runs straight at the eye, and
      // world up stands in.
      glm::vec3 side = glm::cross(along, toEye);
      const float length = glm::length(side);
      side = length > 1e-6f ? side / length : glm::vec3(0, 1, 0);
      // 1 when new, 0 at the end of the lifetime. A point 0.5 s old in a 2 s trail gets 0.75 of
      // both width and alpha.
      const float youth =
          std::clamp(1.0f - static_cast<float>(now - points[i].time) / lifetime, 0.0f, 1.0f);
      const glm::vec3 half = side * (trail.width * 0.5f * youth);
      Color c = color;
      c.a *= youth;
      const uint32_t packed = Pack(c);
      // u stays in the middle, so the shader's falloff runs across the ribbon and not along it.
      const Vertex edge{points[i].position - half, packed, kMiddle, kLow};
      if (i == 0) Join(edge);
      m_data.push_back(edge);
      m_data.push_back({points[i].position + half, packed, kMiddle, kHigh});
    }
  }
}

int EffectsPass::Draw(const CameraProjection& view, const ParticleSimulation& particles,
                      const TrailHistory& trails, double now) {
  m_data.clear();
  // Nothing is sorted by depth: particles come later in the strip and so blend over trails.
  AddTrails(view, trails, now);
  AddParticles(view, particles);
  if (m_data.empty()) return 0;
  glUseProgram(m_program.get());
  glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glBindVertexArray(m_vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_data.size() * sizeof(Vertex)),
               m_data.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: at alpha 0.5 over 1,
  // 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Without depth writes, overlapping soft pieces don't cut each other out. The mask must come
  // back on afterwards, since it also governs depth clears.
  glDepthMask(GL_FALSE);
  // A ribbon's winding depends on how it runs past the eye, so both sides must draw. Culling is
  // still off on return.
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_data.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return 1;
}

}  // namespace engine::detail
