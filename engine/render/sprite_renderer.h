#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/render/quad_facing.h"
#include "engine/scene/component.h"

namespace engine {

// A sprite drawn in the world as a quad centred on its object, tinted by `color`, hidden by
// nearer surfaces. All sprites share one sheet and one draw call with the world's texts.
class SpriteRenderer : public Switchable {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  glm::vec2 size{1.0f, 1.0f};  // local units, before the object's scale
  bool preserveAspect = true;  // fit the sprite inside `size` keeping its width / height
  QuadFacing facing = QuadFacing::Transform;

  // The quad's extent in local units, after preserveAspect.
  glm::vec2 DrawnSize() const;

  // Every renderer that is enabled on an active object, in no particular order.
  static const std::vector<SpriteRenderer*>& enabledRenderers();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint32_t m_liveSlot = 0;
};

}  // namespace engine
