#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {

// Sizes its UiBox to its content along each axis.
class FitToContent : public Switchable {
 public:
  enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  // Along an axis where it is above 0, the fitted size is never larger: a pill that grows with
  // its text stops short of its neighbours, and the text inside gets less room.
  glm::vec2 maxSize{0.0f};
};

}  // namespace engine
