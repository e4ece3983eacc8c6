#pragma once

#include "engine/assets/action_event.h"
#include "engine/scene/component.h"

namespace engine {

// A rectangle that reacts to a finger or mouse press going down on it (not to a click), such
// as a "press anywhere to start" area.
class TouchArea : public Switchable {
 public:
  ActionEvent onPointerDown;

  // What a press does: runs onPointerDown when enabled on an active object.
  void Press();
};

}  // namespace engine
