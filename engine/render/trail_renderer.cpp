#include "engine/render/trail_renderer.h"

#include "engine/base/live_list.h"
#include "engine/render/effects.h"

namespace engine {
namespace {

LiveList<TrailRenderer>& liveTrails() {
  static LiveList<TrailRenderer> list;
  return list;
}

}  // namespace

const std::vector<TrailRenderer*>& TrailRenderer::enabledTrails() {
  return liveTrails().items();
}

void TrailRenderer::OnEnable() {
  liveTrails().Add(*this, m_liveSlot);
  Effects::Current();
}

void TrailRenderer::OnDisable() {
  liveTrails().Remove(m_liveSlot);
}

}  // namespace engine
