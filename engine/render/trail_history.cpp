#include "engine/render/trail_history.h"

#include <algorithm>
#include <optional>

#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

uint32_t Lookup(const std::vector<uint32_t>& table, uint32_t index) {
  return index < table.size() ? table[index] : kNone;
}

void Store(std::vector<uint32_t>& table, uint32_t index, uint32_t entry) {
  if (table.size() <= index) table.resize(index + 1, kNone);
  table[index] = entry;
}

}  // namespace

struct TrailHistory::State {
  struct Trail {
    TrailRenderer* renderer = nullptr;  // valid while it is enabled; nullptr for a free entry
    Handle handle;
    Handle object;
    // Made when the trail lays its first point, and handed on when it falls quiet: most
    // trails never move.
    std::unique_ptr<std::deque<TrailPoint>> points;
    glm::vec3 anchor{0.0f};  // where the last point was laid, or where the trail began
    uint32_t seen = 0;
    bool active = false;
  };
  std::vector<Trail> pool;
  std::vector<uint32_t> freeEntries;
  std::vector<uint32_t> byRenderer;  // pool entry by renderer handle index
  std::vector<uint32_t> byObject;    // pool entry by scene object handle index
  std::vector<uint32_t> active;      // pool entries with points
  // Where each watched trail that has not moved yet rests, by scene object handle index: it
  // takes a pool entry only when it first moves.
  std::vector<glm::vec3> restingAt;
  std::vector<std::unique_ptr<std::deque<TrailPoint>>> spareLists;
  TransformWatchList watch;
  uint32_t round = 0;
  std::optional<uint64_t> nextChange;  // of the enabled trails' change log

  uint32_t EntryOf(Handle renderer) const {
    const uint32_t entry = Lookup(byRenderer, renderer.index);
    return entry != kNone && pool[entry].handle == renderer ? entry : kNone;
  }

  // A trail already resting keeps where it rests.
  void Rest(TrailRenderer& renderer) {
    if (watch.IsWatching(renderer.transform())) return;
    const uint32_t index = renderer.object().handle().index;
    if (restingAt.size() <= index) restingAt.resize(index + 1);
    restingAt[index] = renderer.transform().position();
    watch.Watch(renderer.transform());
  }

  // The entry of the trail on `transform`'s object, made when it first moves; kNone when the
  // object has no enabled trail any more.
  uint32_t EntryOnMove(Transform& transform) {
    const Handle object = transform.object().handle();
    const uint32_t entry = Lookup(byObject, object.index);
    if (entry != kNone && pool[entry].object == object) return entry;
    auto* renderer = transform.object().GetComponent<TrailRenderer>();
    if (!renderer || !renderer->isEnabledTrail()) {
      watch.Unwatch(transform);
      return kNone;
    }
    return Add(*renderer, restingAt[object.index]);
  }

  uint32_t Add(TrailRenderer& renderer, glm::vec3 anchor) {
    uint32_t entry;
    if (!freeEntries.empty()) {
      entry = freeEntries.back();
      freeEntries.pop_back();
    } else {
      entry = static_cast<uint32_t>(pool.size());
      pool.emplace_back();
    }
    Trail& t = pool[entry];
    t.renderer = &renderer;
    t.handle = renderer.handle();
    t.object = renderer.object().handle();
    t.seen = round;
    t.anchor = anchor;
    Store(byRenderer, t.handle.index, entry);
    Store(byObject, t.object.index, entry);
    watch.Watch(renderer.transform());
    return entry;
  }

  void Remove(uint32_t entry) {
    Trail& t = pool[entry];
    byRenderer[t.handle.index] = kNone;
    if (byObject[t.object.index] == entry) {
      byObject[t.object.index] = kNone;
      if (auto* object = static_cast<SceneObject*>(detail::Resolve(t.object))) {
        watch.Unwatch(object->transform());
      }
    }
    if (t.active) std::erase(active, entry);
    ReleasePoints(t);
    t = Trail{};
    freeEntries.push_back(entry);
  }

  std::deque<TrailPoint>& PointsOf(Trail& t) {
    if (!t.points) {
      if (spareLists.empty()) {
        t.points = std::make_unique<std::deque<TrailPoint>>();
      } else {
        t.points = std::move(spareLists.back());
        spareLists.pop_back();
      }
    }
    return *t.points;
  }

  void ReleasePoints(Trail& t) {
    if (!t.points) return;
    t.points->clear();
    spareLists.push_back(std::move(t.points));
  }

  // Follows the enabled trails by their changes since the last step; a trail disabled and
  // enabled again in between keeps its points.
  void SyncMembership() {
    const TrailRenderer::Changes& changes = TrailRenderer::enabledTrailChanges();
    const uint64_t end = changes.first + changes.log.size();
    if (!nextChange || *nextChange < changes.first) {
      SyncAll();
    } else {
      for (uint64_t at = *nextChange; at < end; ++at) Apply(changes.log[at - changes.first]);
    }
    nextChange = end;
  }

  void Apply(Handle changed) {
    auto* renderer = static_cast<TrailRenderer*>(detail::Resolve(changed));
    const bool enabled = renderer && renderer->isEnabledTrail();
    const uint32_t entry = EntryOf(changed);
    if (entry != kNone && !enabled) {
      Remove(entry);
    } else if (entry == kNone && !enabled) {
      if (renderer) watch.Unwatch(renderer->transform());
    } else if (entry == kNone && enabled) {
      Rest(*renderer);
    }
  }

  // Reads the whole enabled list: on the first step, or after missing changes the log dropped.
  void SyncAll() {
    ++round;
    for (TrailRenderer* renderer : TrailRenderer::enabledTrails()) {
      const uint32_t entry = EntryOf(renderer->handle());
      if (entry == kNone) {
        Rest(*renderer);
      } else {
        pool[entry].seen = round;
      }
    }
    for (uint32_t entry = 0; entry < pool.size(); ++entry) {
      if (pool[entry].renderer && pool[entry].seen != round) Remove(entry);
    }
  }
};

TrailHistory::TrailHistory() : m_state(std::make_unique<State>()) {}
TrailHistory::~TrailHistory() = default;

void TrailHistory::Step(double now) {
  State& s = *m_state;
  s.SyncMembership();

  s.watch.Drain([&](Transform& transform) {
    const uint32_t entry = s.EntryOnMove(transform);
    if (entry == kNone) return;
    State::Trail& t = s.pool[entry];
    const glm::vec3 at = transform.position();
    if (!t.renderer->emitting) {
      t.anchor = at;
      return;
    }
    const glm::vec3 d = at - t.anchor;
    if (glm::dot(d, d) < kTrailPointSpacing * kTrailPointSpacing) return;
    std::deque<TrailPoint>& points = s.PointsOf(t);
    // A trail that was at rest starts again from where it rested.
    if (points.empty()) points.push_back({t.anchor, now});
    points.push_back({at, now});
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
    std::deque<TrailPoint>& points = *t.points;
    while (!points.empty() && now - points.front().time > lifetime) points.pop_front();
    if (points.empty()) {
      t.active = false;
      s.ReleasePoints(t);
      s.active[k] = s.active.back();
      s.active.pop_back();
      continue;
    }
    m_active.push_back({t.renderer, &points, t.renderer->transform().position()});
    ++k;
  }
}

}  // namespace engine
