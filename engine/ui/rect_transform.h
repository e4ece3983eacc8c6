#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {

// The rectangle of a UI object inside its parent's rectangle. Anchors and pivot are fractions
// of the parent's size (0 = left / bottom, 1 = right / top); sizes and positions are in
// reference pixels. The layout pass turns these into the object's transform.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};     // size beyond the anchors' span
  glm::vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchors' reference point
};

}  // namespace engine
