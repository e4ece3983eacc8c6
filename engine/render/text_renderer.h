#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/quad_facing.h"
#include "engine/scene/component.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// A text drawn in the world in the default font, hidden by nearer surfaces. `alignment`
// says which point of the text block sits at the object's origin (MiddleCenter: its middle),
// and aligns the lines. All texts share one glyph sheet and one draw call with the sprites.
class TextRenderer : public Switchable {
 public:
  std::string text;
  float fontSize = 1.0f;  // the em height in local units, before the object's scale
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float wrapWidth = 0.0f;  // local units; 0 breaks lines only at '\n'
  QuadFacing facing = QuadFacing::Transform;

  // Every renderer that is enabled on an active object, in no particular order.
  static const std::vector<TextRenderer*>& enabledRenderers();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint32_t m_liveSlot = 0;
};

}  // namespace engine
