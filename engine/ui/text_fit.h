#pragma once

#include <glm/vec2.hpp>

#include "engine/text/text_layout.h"

namespace engine {

class Font;
class Text;

// How a label shows in its rectangle: its lines at the size it is drawn at.
struct FittedText {
  TextBlock block;
  float fontSize = 0.0f;  // reference pixels
  bool clipped = false;   // shrinkToFit, and the text overflows `box` even at minFontSize
};

// Lays `text` out for a rectangle of `box` reference pixels, lines broken at its width. A
// shrinkToFit text takes the largest whole size from its fontSize down to its minFontSize at
// which the block fits the box.
FittedText FitText(Font& font, const Text& text, glm::vec2 box);

}  // namespace engine
