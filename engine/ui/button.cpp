/*
 * Runs a button's onClick if the button can currently be used.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
