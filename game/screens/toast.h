#pragma once

#include <string>

#include "engine/scene/component.h"

// A short message on the root of the "Toast" template: it shows its text, floats up 100 units
// over one second and destroys itself.
class Toast : public engine::Switchable {
 public:
  // Puts `content` into the first text label of the toast (this object first, then its
  // children) and starts the float.
  void Initial(const std::string& content);
};
