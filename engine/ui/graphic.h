#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {

// Something the UI draws inside its UiBox: a text label or an image.
class Graphic : public Switchable {
 public:
  Color color = Color::White();
  bool receivesPresses = true;  // takes pointer presses

 protected:
  Graphic() = default;
};

}  // namespace engine
