#include "engine/render/sprite_renderer.h"

#include "engine/base/live_list.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

LiveList<SpriteRenderer>& liveRenderers() {
  return World::Current().State<LiveList<SpriteRenderer>>();
}

}  // namespace

glm::vec2 SpriteRenderer::DrawnSize() const {
  // Sizes that cannot give a ratio are returned as they are, which also keeps zero out of the
  // divisions below.
  if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 ||
      size.x <= 0.0f || size.y <= 0.0f) {
    return size;
  }
  const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
  // A square sprite in a 2 by 1 size: 2 > 1, so height limits it and it becomes 1 by 1.
  return size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                  : glm::vec2(size.x, size.x / aspect);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledRenderers() {
  return liveRenderers().items();
}

void SpriteRenderer::OnEnabled() {
  liveRenderers().Add(*this, m_liveSlot);
}

void SpriteRenderer::OnDisabled() {
  liveRenderers().Remove(m_liveSlot);
}

}  // namespace engine
