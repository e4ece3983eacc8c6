/*
 * Hands out the list kept by LiveListed, without copying it.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
  return live();
}

}  // namespace engine
