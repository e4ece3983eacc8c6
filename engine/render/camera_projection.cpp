#include "engine/render/camera_projection.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"

namespace engine {

CameraProjection CameraProjection::Of(const Camera& camera) {
  return Of(camera, glm::vec2(Application::screenSize()));
}

CameraProjection CameraProjection::Of(const Camera& camera, glm::vec2 screenSize) {
  CameraProjection p;
  p.screenSize = glm::max(screenSize, glm::vec2(1.0f));
  const Transform& t = camera.transform();
  const glm::mat4 rotation = glm::mat4_cast(glm::normalize(t.rotation()));
  p.view = glm::transpose(rotation) *
           glm::translate(glm::mat4(1.0f), -(t.position() + camera.drawOffset));
  const float fov = glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f));
  const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
  p.projection = glm::perspectiveLH_NO(fov, p.screenSize.x / p.screenSize.y, nearPlane, farPlane);
  p.viewProjection = p.projection * p.view;
  return p;
}

glm::vec3 CameraProjection::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  const float depth = (view * glm::vec4(world, 1.0f)).z;
  // A point at the camera's own plane has no projection; keep it finite.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, depth};
}

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

glm::vec3 CameraProjection::ScreenToWorldPoint(const glm::vec3& screen) const {
  // The camera-space point at depth z whose projection is the screen point.
  const glm::vec2 ndc = glm::vec2(screen) / screenSize * 2.0f - 1.0f;
  // Undoes the projection's scale and the divide by depth: with a scale of 1, x = 600 on an 800
  // wide screen is ndc 0.5, which at z = 10 lies 5 units to the right.
  const float x = ndc.x / projection[0][0] * screen.z;
  const float y = ndc.y / projection[1][1] * screen.z;
  return glm::vec3(glm::inverse(view) * glm::vec4(x, y, screen.z, 1.0f));
}

glm::ivec2 CameraPixelSize(const Camera&) {
  return glm::max(Application::screenSize(), glm::ivec2(1));
}

float CameraAspect(const Camera& camera) {
  const glm::vec2 size = CameraPixelSize(camera);
  return size.x / size.y;
}

glm::vec3 WorldToScreenPoint(const Camera& camera, const glm::vec3& world) {
  return CameraProjection::Of(camera).WorldToScreenPoint(world);
}

glm::vec3 ScreenToWorldPoint(const Camera& camera, const glm::vec3& screen) {
  return CameraProjection::Of(camera).ScreenToWorldPoint(screen);
}

glm::vec3 WorldToViewportPoint(const Camera& camera, const glm::vec3& world) {
  return CameraProjection::Of(camera).WorldToViewportPoint(world);
}

Ray ScreenPointToRay(const Camera& camera, glm::vec2 screen) {
  const CameraProjection p = CameraProjection::Of(camera);
  const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
  const glm::vec3 onNear = p.ScreenToWorldPoint({screen, nearPlane});
  // Points under one pixel at two depths lie on a line through the camera, so their difference is
  // the direction.
  const glm::vec3 further = p.ScreenToWorldPoint({screen, nearPlane + 1.0f});
  return {onNear, glm::normalize(further - onNear)};
}

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
  const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  Frustum f;
  // Clip space keeps x, y and z between -w and w. An inequality such as w + x >= 0 is a plane in
  // world space; the order is left, right, bottom, top, near, far.
  f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // With unit normals the plane value is a distance, which IntersectsSphere can compare with a
  // radius.
  for (glm::vec4& plane : f.planes) plane /= glm::length(glm::vec3(plane));
  return f;
}

bool Frustum::IntersectsSphere(const glm::vec3& center, float radius) const {
  for (const glm::vec4& plane : planes) {
    // A sphere near a corner can pass all six tests and still miss the frustum, so true means
    // "perhaps visible".
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
  }
  return true;
}

}  // namespace engine
