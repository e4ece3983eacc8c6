#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/live_listed.h"

namespace engine {

// The root of a screen-space overlay UI: world units are screen pixels, origin bottom left,
// scaled from the project's reference resolution to the screen.
class Canvas : public LiveListed<Canvas, Switchable, true> {
 public:
  int sortingOrder = 0;  // canvases draw in rising order

  // The enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& allCanvases();
};

}  // namespace engine
