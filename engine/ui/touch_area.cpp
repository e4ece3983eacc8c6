/*
 * Drops a press silently unless the area is enabled and active.
 */
#include "engine/ui/touch_area.h"

namespace engine {

void TouchArea::Press() {
  if (isActiveAndEnabled()) onPointerDown.Invoke();
}

}  // namespace engine
