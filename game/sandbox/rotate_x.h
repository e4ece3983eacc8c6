#pragma once

#include "engine/scene/component.h"

// A decoration that rolls about the world x axis, one full turn a second, for as long as it
// exists.
class RotateX : public engine::Switchable {
 public:
  void Start() override;
};
