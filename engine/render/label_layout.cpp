/*
 * Turns laid-out glyphs into quads around the anchor point, with y pointing up, and grows the
 * bounds as it goes.
 */
#include "engine/render/label_layout.h"

#include <glm/common.hpp>

#include "engine/text/font.h"
#include "engine/text/glyph_sheet.h"
#include "engine/text/text_layout.h"

namespace engine {

LabelLayout LayoutLabel(GlyphSheet& sheet, std::string_view text, float fontSize,
                        TextAnchor alignment, float wrapWidth) {
  LabelLayout layout;
  // Written as a negated comparison so that a NaN size is turned away too.
  if (text.empty() || !(fontSize > 0.0f)) return layout;
  const TextBlock block = LayoutText(sheet.font(), DecodeUtf8(text), fontSize, wrapWidth);
  const int anchor = static_cast<int>(alignment);
  // The anchor counts row by row, three to a row: 5 is column 2, row 1, giving alignX 1.0 and
  // alignY 0.5.
  const float alignX = static_cast<float>(anchor % 3) * 0.5f;
  const float alignY = static_cast<float>(anchor / 3) * 0.5f;
  const float top = block.height * alignY;
  // Sheet pixels to local units.
  const float scale = fontSize / static_cast<float>(sheet.pixelSize());
  bool first = true;
  for (const PlacedGlyph& g : block.glyphs) {
    const GlyphSheet::Entry* e = sheet.Find(g.codepoint);
    // A glyph without a sheet entry gets no quad, but the others keep their places.
    if (!e) continue;
    // Each line shifts by its own width, so lines align separately within the block.
    const float lineLeft = -block.lineWidths[static_cast<size_t>(g.line)] * alignX;
    const float baseline = top - block.ascender - block.lineHeight * static_cast<float>(g.line);
    LabelQuad q;
    q.min = {lineLeft + g.x + static_cast<float>(e->left) * scale,
             baseline + static_cast<float>(e->top - e->height) * scale};
    q.max = q.min + glm::vec2(static_cast<float>(e->width), static_cast<float>(e->height)) * scale;
    // Sheet rows run top first, so the bottom edge takes the larger v.
    q.uvMin = {e->u0, e->v1};
    q.uvMax = {e->u1, e->v0};
    layout.boundsMin = first ? q.min : glm::min(layout.boundsMin, q.min);
    layout.boundsMax = first ? q.max : glm::max(layout.boundsMax, q.max);
    first = false;
    layout.quads.push_back(q);
  }
  return layout;
}

}  // namespace engine
