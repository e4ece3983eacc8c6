#include "engine/render/mesh_renderer.h"

#include "engine/base/live_list.h"

namespace engine {
namespace {

LiveList<MeshRenderer>& liveRenderers() {
  static LiveList<MeshRenderer> list;
  return list;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
  return liveRenderers().items();
}

void MeshRenderer::OnEnable() {
  liveRenderers().Add(*this, m_liveSlot);
}

void MeshRenderer::OnDisable() {
  liveRenderers().Remove(m_liveSlot);
}

}  // namespace engine
