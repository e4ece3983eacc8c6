#pragma once

#include <cstdint>

#include "engine/scene/component.h"

// A decoration that turns about the world up axis for as long as it exists, `direction`
// degrees every hundredth of a second.
class Gear : public engine::Switchable {
 public:
  int32_t direction = 1;  // degrees per 0.01 s; the sign sets the sense

  void Start() override;
};
