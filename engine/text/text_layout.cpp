/*
 * Places glyphs on lines in one pass over the text. Spaces only move the pen, and each word is
 * measured before it is placed so that it can move to a new line whole. The caller gets pen
 * positions per line and the block's overall size.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/font.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

}  // namespace

TextBlock LayoutText(Font& font, std::u32string_view text, float size, float wrapWidth) {
  TextBlock block;
  block.lineHeight = font.LineHeight(size);
  block.ascender = font.Ascender(size);
  int line = 0;
  float pen = 0.0f;
  float lineWidth = 0.0f;  // up to the end of the last glyph placed, trailing spaces left out
  char32_t previous = 0;
  // Clearing `previous` stops kerning from reaching across the break.
  auto endLine = [&] {
    block.lineWidths.push_back(lineWidth);
    ++line;
    pen = 0.0f;
    lineWidth = 0.0f;
    previous = 0;
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == U'\n') {
      endLine();
      ++i;
      continue;
    }
    if (IsSpace(text[i])) {
      pen += font.Advance(U' ', size);
      previous = U' ';
      ++i;
      continue;
    }
    // A word: measure it, move it to a new line if it does not fit, then place it.
    size_t end = i;
    float wordWidth = 0.0f;
    // Starts from the character before the word, so the measured width includes the same kerning
    // as the placement below.
    char32_t before = previous;
    while (end < text.size() && !IsSpace(text[end]) && text[end] != U'\n') {
      if (before) wordWidth += font.Kerning(before, text[end], size);
      wordWidth += font.Advance(text[end], size);
      before = text[end];
      ++end;
    }
    // A `lineWidth` of 0 means no word stands on this line yet, so moving would not help. With a
    // wrap width of 100, the pen at 70 and a word of 40, 110 is too wide and the word starts the
    // next line. The small tolerance absorbs float rounding.
    if (wrapWidth > 0.0f && lineWidth > 0.0f && pen + wordWidth > wrapWidth + 1e-3f) {
      endLine();
    }
    for (size_t k = i; k < end; ++k) {
      if (previous) pen += font.Kerning(previous, text[k], size);
      block.glyphs.push_back({text[k], pen, line});
      pen += font.Advance(text[k], size);
      previous = text[k];
    }
    lineWidth = pen;
    i = end;
  }
  // The last line has no break to close it. Empty text therefore still yields one line of width 0.
  block.lineWidths.push_back(lineWidth);
  for (const float w : block.lineWidths) block.width = std::max(block.width, w);
  block.height = block.lineHeight * static_cast<float>(block.lineWidths.size());
  return block;
}

}  // namespace engine
