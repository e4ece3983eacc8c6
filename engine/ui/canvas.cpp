/*
 * Gives access to the canvas list kept by LiveListed.
 */
#include "engine/ui/canvas.h"

namespace engine {

const std::vector<Canvas*>& Canvas::allCanvases() {
  return live();
}

}  // namespace engine
