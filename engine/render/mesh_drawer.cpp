#include "engine/render/mesh_drawer.h"

namespace engine {

const std::vector<MeshDrawer*>& MeshDrawer::enabledRenderers() {
  return live();
}

}  // namespace engine
