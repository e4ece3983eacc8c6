#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {

// The rectangle of a UI object inside its parent's rectangle. Anchors and pivot are fractions
// of the parent's size (0 = left / bottom, 1 = right / top); sizes and positions are in
// reference pixels. The layout pass turns these into the object's transform.
class UiBox : public Component {
 public:
  glm::vec2 anchorLowerLeft{0.5f, 0.5f};
  glm::vec2 anchorUpperRight{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeBeyondAnchors{100.0f, 100.0f};  // size beyond the anchors' span
  glm::vec2 offsetFromAnchors{0.0f, 0.0f};      // pivot relative to the anchors' reference point
};

}  // namespace engine
