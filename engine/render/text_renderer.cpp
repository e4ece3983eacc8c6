#include "engine/render/text_renderer.h"

#include "engine/base/live_list.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

LiveList<TextRenderer>& liveRenderers() {
  return World::Current().State<LiveList<TextRenderer>>();
}

}  // namespace

const std::vector<TextRenderer*>& TextRenderer::enabledRenderers() {
  return liveRenderers().items();
}

void TextRenderer::OnEnabled() {
  liveRenderers().Add(*this, m_liveSlot);
}

void TextRenderer::OnDisabled() {
  liveRenderers().Remove(m_liveSlot);
}

}  // namespace engine
