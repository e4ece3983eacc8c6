#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// Space kept free inside a rectangle's edges, in reference pixels.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Lays its active children out in a row or a column; the layout pass does the arithmetic.
class LineLayout : public Switchable {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;   // the group sets its children's widths
  bool childControlHeight = false;  // the group sets its children's heights
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

 protected:
  LineLayout() = default;
};

// Children left to right.
class RowLayout : public LineLayout {};

// Children top to bottom.
class ColumnLayout : public LineLayout {};

}  // namespace engine
