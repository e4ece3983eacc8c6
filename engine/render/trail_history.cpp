#include "engine/render/trail_history.h"

#include <algorithm>
#include <optional>

#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

}  // namespace

struct TrailHistory::State {
  struct Trail {
    TrailRenderer* renderer = nullptr;  // valid while it is in the live list
    Handle handle;
    Handle object;
    std::deque<TrailPoint> points;
    glm::vec3 anchor{0.0f};  // where the last point was laid, or where the trail began
    uint32_t seen = 0;
    bool active = false;
    bool live = false;
  };
  std::vector<Trail> pool;
  std::vector<uint32_t> freeEntries;
  std::vector<uint32_t> mirror;    // pool entry for each position of the live list
  std::vector<uint32_t> byObject;  // pool entry by scene object handle index
  std::vector<uint32_t> active;    // pool entries with points
  TransformWatchList watch;
  uint32_t round = 0;
  std::optional<uint64_t> syncedRevision;  // of the live list, when the mirror last matched it

  uint32_t Add(TrailRenderer& renderer) {
    uint32_t entry;
    if (!freeEntries.empty()) {
      entry = freeEntries.back();
      freeEntries.pop_back();
    } else {
      entry = static_cast<uint32_t>(pool.size());
      pool.emplace_back();
    }
    Trail& t = pool[entry];
    t = Trail{};
    t.renderer = &renderer;
    t.handle = renderer.handle();
    t.object = renderer.object().handle();
    t.live = true;
    t.seen = round;
    t.anchor = renderer.transform().position();
    if (byObject.size() <= t.object.index) byObject.resize(t.object.index + 1, kNone);
    byObject[t.object.index] = entry;
    watch.Watch(renderer.transform());
    return entry;
  }

  void Remove(uint32_t entry) {
    Trail& t = pool[entry];
    if (byObject[t.object.index] == entry) {
      byObject[t.object.index] = kNone;
      if (auto* object = static_cast<SceneObject*>(detail::Resolve(t.object))) {
        watch.Unwatch(object->transform());
      }
    }
    if (t.active) std::erase(active, entry);
    t = Trail{};
    freeEntries.push_back(entry);
  }

  void SyncMembership() {
    // Unchanged, the list still holds the renderers the mirror was checked against.
    const uint64_t revision = TrailRenderer::enabledTrailsRevision();
    if (syncedRevision == revision) return;
    syncedRevision = revision;
    const std::vector<TrailRenderer*>& live = TrailRenderer::enabledTrails();
    ++round;
    size_t i = 0;
    const size_t common = std::min(live.size(), mirror.size());
    for (; i < common; ++i) {
      const Trail& t = pool[mirror[i]];
      if (t.renderer != live[i] || detail::Resolve(t.handle) != live[i]) break;
    }
    if (i == live.size() && i == mirror.size()) return;
    std::vector<uint32_t> found(live.size() - i, kNone);
    for (size_t j = i; j < live.size(); ++j) {
      const Handle object = live[j]->object().handle();
      if (object.index < byObject.size() && byObject[object.index] != kNone) {
        const uint32_t entry = byObject[object.index];
        if (pool[entry].renderer == live[j] && pool[entry].handle == live[j]->handle()) {
          pool[entry].seen = round;
          found[j - i] = entry;
        }
      }
    }
    for (size_t j = i; j < mirror.size(); ++j) {
      if (pool[mirror[j]].live && pool[mirror[j]].seen != round) Remove(mirror[j]);
    }
    mirror.resize(live.size());
    for (size_t j = i; j < live.size(); ++j) {
      mirror[j] = found[j - i] != kNone ? found[j - i] : Add(*live[j]);
    }
  }
};

TrailHistory::TrailHistory() : m_state(std::make_unique<State>()) {}
TrailHistory::~TrailHistory() = default;

void TrailHistory::Step(double now) {
  State& s = *m_state;
  s.SyncMembership();

  s.watch.Drain([&](Transform& transform) {
    const Handle object = transform.object().handle();
    if (object.index >= s.byObject.size() || s.byObject[object.index] == kNone) return;
    const uint32_t entry = s.byObject[object.index];
    State::Trail& t = s.pool[entry];
    if (t.object != object) return;
    const glm::vec3 at = transform.position();
    if (!t.renderer->emitting) {
      t.anchor = at;
      return;
    }
    const glm::vec3 d = at - t.anchor;
    if (glm::dot(d, d) < kTrailPointSpacing * kTrailPointSpacing) return;
    // A trail that was at rest starts again from where it rested.
    if (t.points.empty()) t.points.push_back({t.anchor, now});
    t.points.push_back({at, now});
    t.anchor = at;
    if (!t.active) {
      t.active = true;
      s.active.push_back(entry);
    }
  });

  m_active.clear();
  for (size_t k = 0; k < s.active.size();) {
    State::Trail& t = s.pool[s.active[k]];
    const double lifetime = std::max(t.renderer->time, 0.0f);
    while (!t.points.empty() && now - t.points.front().time > lifetime) t.points.pop_front();
    if (t.points.empty()) {
      t.active = false;
      s.active[k] = s.active.back();
      s.active.pop_back();
      continue;
    }
    m_active.push_back({t.renderer, &t.points, t.renderer->transform().position()});
    ++k;
  }
}

}  // namespace engine
