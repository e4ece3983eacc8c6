#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// A text label, broken into lines at its rectangle's width.
class Text : public Graphic {
 public:
  Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  int fontSize = 14;  // reference pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  // With shrinkToFit the text shows at the largest size from fontSize down to minFontSize that
  // fits its rectangle, and what does not fit even at minFontSize is cut off at the edges: a
  // label whose text can grow without bound (money) never runs out of its pill or button.
  bool shrinkToFit = false;
  int minFontSize = 1;  // reference pixels
};

}  // namespace engine
