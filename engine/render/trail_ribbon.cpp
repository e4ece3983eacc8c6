#include "engine/render/trail_ribbon.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kSamePoint = 1e-4f;

// Keeps `count` evenly spaced points, the first and last among them. In place: the point read
// is never before the place written.
void KeepEvenly(std::vector<TrailPoint>& points, size_t count) {
  const size_t last = points.size() - 1;
  for (size_t i = 0; i < count; ++i) points[i] = points[i * last / (count - 1)];
  points.resize(count);
}

}  // namespace

void ThinTrailPoints(const std::deque<TrailPoint>& points, const TrailPoint& head,
                     std::vector<TrailPoint>& out) {
  out.clear();
  if (points.empty()) return;
  const bool withHead = glm::distance(points.back().position, head.position) > kSamePoint;
  const size_t count = points.size() + (withHead ? 1 : 0);
  auto at = [&](size_t i) -> const TrailPoint& { return i < points.size() ? points[i] : head; };

  out.push_back(at(0));
  // A point is dropped while the path beyond it keeps the heading it left the last kept point
  // with; comparing against that heading, not the previous step's, keeps slow bends from adding
  // up unseen.
  glm::vec3 heading{0.0f};
  for (size_t i = 1; i + 1 < count; ++i) {
    const glm::vec3 step = at(i + 1).position - at(i).position;
    const float length = glm::length(step);
    if (length < kSamePoint) continue;
    const glm::vec3 direction = step / length;
    if (heading == glm::vec3(0.0f)) {
      const glm::vec3 first = at(i).position - out.back().position;
      const float firstLength = glm::length(first);
      heading = firstLength < kSamePoint ? direction : first / firstLength;
    }
    if (glm::dot(heading, direction) < kRibbonTurnCosine) {
      out.push_back(at(i));
      heading = direction;
    }
  }
  if (count > 1) out.push_back(at(count - 1));

  if (out.size() > kMaxRibbonPoints) KeepEvenly(out, kMaxRibbonPoints);
}

}  // namespace engine
