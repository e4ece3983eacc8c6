#include "engine/render/trail_renderer.h"

#include "engine/render/effects.h"

namespace engine {
namespace {

// Enough for a level's worth of trails enabled in one frame; past it the oldest half goes.
constexpr size_t kChangeLogLimit = size_t{1} << 16;

TrailRenderer::Changes& ChangeLog() {
  return World::Current().State<TrailRenderer::Changes>();
}

void LogChange(const TrailRenderer& trail) {
  TrailRenderer::Changes& changes = ChangeLog();
  if (changes.log.size() >= kChangeLogLimit) {
    const size_t dropped = changes.log.size() / 2;
    changes.log.erase(changes.log.begin(), changes.log.begin() + static_cast<long>(dropped));
    changes.first += dropped;
  }
  changes.log.push_back(trail.handle());
}

}  // namespace

const std::vector<TrailRenderer*>& TrailRenderer::enabledTrails() {
  return live();
}

const TrailRenderer::Changes& TrailRenderer::enabledTrailChanges() {
  return ChangeLog();
}

// The effects advance the trail from now on.
void TrailRenderer::OnEnabled() {
  LiveListed::OnEnabled();
  m_enabledTrail = true;
  LogChange(*this);
  Effects::Current();
}

void TrailRenderer::OnDisabled() {
  LiveListed::OnDisabled();
  m_enabledTrail = false;
  LogChange(*this);
}

}  // namespace engine
