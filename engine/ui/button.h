#pragma once

#include "engine/assets/action_event.h"
#include "engine/scene/component.h"

namespace engine {

// A pressable UI control. `onClick` holds the calls authored in content and the listeners added
// in code; RemoveAllListeners on it removes only the latter.
class Button : public Switchable {
 public:
  bool interactable = true;
  ActionEvent onClick;

  // What a completed press does: runs onClick when the button is interactable and enabled on
  // an active object.
  void Click();
};

}  // namespace engine
