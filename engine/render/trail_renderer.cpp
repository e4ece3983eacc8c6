#include "engine/render/trail_renderer.h"

namespace engine {

const std::vector<TrailRenderer*>& TrailRenderer::enabledTrails() {
  return live();
}

}  // namespace engine
