#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/text_anchor.h"

namespace engine {

class GlyphSheet;

// One glyph of a world text: its image rectangle in the text's local units and where the
// image sits in the glyph sheet (uvMin at the rectangle's bottom-left corner).
struct LabelQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

struct LabelLayout {
  std::vector<LabelQuad> quads;
  glm::vec2 boundsMin{0.0f};  // of all quads; both zero without any
  glm::vec2 boundsMax{0.0f};
};

// Lays `text` out at an em height of `fontSize` local units, `alignment` naming the point of
// the text block at the origin, lines broken at '\n' and, with `wrapWidth` > 0, between words.
// Glyph images come from `sheet` (rasterized at its pixel size and scaled); if the sheet starts
// over meanwhile, quads made before are stale and the caller lays the text out again.
LabelLayout LayoutLabel(GlyphSheet& sheet, std::string_view text, float fontSize,
                        TextAnchor alignment, float wrapWidth);

}  // namespace engine
