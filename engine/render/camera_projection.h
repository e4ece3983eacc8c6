#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Camera;

// A camera's perspective, from its fields and its object's transform (scale is ignored).
// Camera space, like the world, has x right, y up and z forward, so a camera looking along +z
// shows +x to the right of the screen. Screen points are pixels of Application::screenSize()
// with the origin at the bottom left; their z is the distance in world units in front of the
// camera. Headless runs convert the same way.
struct CameraProjection {
  glm::mat4 view{1.0f};        // world to camera space
  glm::mat4 projection{1.0f};  // camera space to GL clip space
  glm::mat4 viewProjection{1.0f};
  glm::vec2 screenSize{1.0f};

  static CameraProjection Of(const Camera& camera);
  static CameraProjection Of(const Camera& camera, glm::vec2 screenSize);

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Viewport points run from 0 to 1 across the screen; z as for screen points.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The camera's screen size in pixels and its width / height.
glm::ivec2 CameraPixelSize(const Camera& camera);
float CameraAspect(const Camera& camera);

glm::vec3 WorldToScreenPoint(const Camera& camera, const glm::vec3& world);
glm::vec3 ScreenToWorldPoint(const Camera& camera, const glm::vec3& screen);
glm::vec3 WorldToViewportPoint(const Camera& camera, const glm::vec3& world);
// The ray from the camera through a screen point, starting on the near plane.
Ray ScreenPointToRay(const Camera& camera, glm::vec2 screen);

// The six planes of a view-projection's frustum, each (normal, d) with the inside where
// dot(normal, p) + d >= 0.
struct Frustum {
  std::array<glm::vec4, 6> planes{};

  static Frustum FromViewProjection(const glm::mat4& viewProjection);
  bool IntersectsSphere(const glm::vec3& center, float radius) const;
};

}  // namespace engine
