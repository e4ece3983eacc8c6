#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class TrailRenderer;

struct TrailPoint {
  glm::vec3 position{0.0f};  // world space
  double time = 0.0;         // game time it was laid, seconds
};

// The points every enabled TrailRenderer has laid. A trail lays a point only when its object
// has moved (found through a TransformWatchList) at least kTrailPointSpacing from its last
// point and it is emitting; points go once they are older than the trail's time. A resting
// trail with no points left costs nothing per frame but a pointer comparison.
class TrailHistory {
 public:
  static constexpr float kTrailPointSpacing = 0.1f;

  TrailHistory();
  ~TrailHistory();
  TrailHistory(const TrailHistory&) = delete;
  TrailHistory& operator=(const TrailHistory&) = delete;

  // Brings the trails up to `now` (game time, seconds).
  void Step(double now);

  struct ActiveTrail {
    const TrailRenderer* trail;            // valid until the next Step
    const std::deque<TrailPoint>* points;  // oldest first
    glm::vec3 head;                        // where the object is now
  };
  // The trails that have points, in no particular order.
  const std::vector<ActiveTrail>& active() const { return m_active; }

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::vector<ActiveTrail> m_active;
};

}  // namespace engine
