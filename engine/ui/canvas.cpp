#include "engine/ui/canvas.h"

#include "engine/base/live_list.h"

namespace engine {
namespace {

LiveList<Canvas, true>& liveCanvases() {
  static LiveList<Canvas, true> list;
  return list;
}

}  // namespace

const std::vector<Canvas*>& Canvas::allCanvases() {
  return liveCanvases().items();
}

void Canvas::OnEnable() {
  liveCanvases().Add(*this, m_liveSlot);
}

void Canvas::OnDisable() {
  liveCanvases().Remove(m_liveSlot);
}

}  // namespace engine
