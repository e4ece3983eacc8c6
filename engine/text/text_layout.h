#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct PlacedGlyph {
  char32_t codepoint = 0;
  float x = 0.0f;  // pen position from the line's left end
  int line = 0;
};

// A text broken into lines. Units are those of the size it was laid out at (reference pixels
// for the UI); lines run down from the block's top, the first baseline `ascender` below it.
struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  // without spaces and line breaks
  std::vector<float> lineWidths;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // lines × lineHeight
  float lineHeight = 0.0f;
  float ascender = 0.0f;
};

// Lays `text` out at `size`, breaking lines at '\n' and, with `wrapWidth` > 0, between words so
// that no line is wider than that (a longer word stands on a line of its own).
TextBlock LayoutText(Font& font, std::u32string_view text, float size, float wrapWidth);

}  // namespace engine
