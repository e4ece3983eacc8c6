#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// A text label.
class Text : public Graphic {
 public:
  Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  int fontSize = 14;  // reference pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
