#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;

// A graphic of the UI as the drawing side and the event system see it.
struct UiGraphicEntry {
  Graphic* graphic;    // valid for the current frame
  float alpha;         // the product of the canvas groups above it
  bool interactable;   // no canvas group above it turns interaction off
  bool blocksPresses;  // no canvas group above it lets presses through
};

// The root canvases in drawing order (rising sortingOrder, then the order they were enabled).
std::vector<Canvas*> RootCanvasesInOrder();

// The enabled graphics on active objects beneath the root canvases, in drawing order: canvases
// as above, each one's tree depth first, parents before children, children in sibling order.
void CollectUiGraphics(std::vector<UiGraphicEntry>& out);

}  // namespace engine
