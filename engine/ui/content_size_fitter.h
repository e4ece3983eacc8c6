#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {

// Sizes its RectTransform to its content along each axis.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
