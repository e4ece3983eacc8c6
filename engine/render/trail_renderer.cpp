#include "engine/render/trail_renderer.h"

#include "engine/render/effects.h"

namespace engine {

const std::vector<TrailRenderer*>& TrailRenderer::enabledTrails() {
  return live();
}

uint64_t TrailRenderer::enabledTrailsRevision() {
  return liveRevision();
}

// The effects advance the trail from now on.
void TrailRenderer::OnEnabled() {
  LiveListed::OnEnabled();
  Effects::Current();
}

}  // namespace engine
