#include "engine/ui/event_system.h"

#include <algorithm>
#include <cassert>

#include "engine/input/input_dispatch.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

EventSystem* g_current = nullptr;

struct Hit {
  SceneObject* object = nullptr;
  bool interactable = false;
};

Hit FindTopmostReceiver(glm::vec2 screenPoint) {
  std::vector<UiGraphicEntry> graphics;
  CollectUiGraphics(graphics);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    if (!it->graphic->receivesPresses || !it->blocksPresses) continue;
    const auto* rect = it->graphic->object().GetComponent<UiBox>();
    if (rect && RectangleContainsScreenPoint(*rect, screenPoint)) {
      return {&it->graphic->object(), it->interactable};
    }
  }
  return {};
}

// The first object from `object` up that handles presses, with what it has.
struct Handler {
  Button* button = nullptr;
  TouchArea* touchArea = nullptr;
};

Handler FindHandler(SceneObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    Handler h;
    SceneObject& o = t->object();
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) h.button = b;
    if (auto* a = o.GetComponent<TouchArea>(); a && a->enabled()) h.touchArea = a;
    if (h.button || h.touchArea) return h;
  }
  return {};
}

}  // namespace

// Keeps the earlier current system so that the destructor can restore it, which works only when
// systems nest.
EventSystem::EventSystem(InputDispatch& input) : m_input(input), m_previous(g_current) {
  m_handler = input.AddPointerHandler([this](const PointerEvent& e) { HandlePointer(e); });
  g_current = this;
}

EventSystem::~EventSystem() {
  m_input.RemovePointerHandler(m_handler);
  assert(g_current == this && "EventSystem objects must end in the reverse order of creation");
  g_current = m_previous;
}

EventSystem* EventSystem::Current() {
  return g_current;
}

SceneObject* EventSystem::TopmostPressReceiver(glm::vec2 screenPoint) const {
  return FindTopmostReceiver(screenPoint).object;
}

SceneObject* EventSystem::PressTarget(glm::vec2 screenPoint) const {
  const Hit hit = FindTopmostReceiver(screenPoint);
  if (!hit.interactable) return nullptr;
  const Handler handler = FindHandler(hit.object);
  if (handler.button) return handler.button->interactable ? &handler.button->object() : nullptr;
  return handler.touchArea ? &handler.touchArea->object() : nullptr;
}

bool EventSystem::IsPressed(const Button& button) const {
  return std::any_of(m_presses.begin(), m_presses.end(),
                     [&](const Press& p) { return p.over && p.button.Get() == &button; });
}

void EventSystem::HandlePointer(const PointerEvent& event) {
  auto press = std::find_if(m_presses.begin(), m_presses.end(),
                            [&](const Press& p) { return p.finger == event.finger; });
  switch (event.phase) {
    case PointerPhase::Down: {
      if (press != m_presses.end()) break;  // already down
      const Hit hit = FindTopmostReceiver(event.position);
      const Handler handler = FindHandler(hit.object);
      if (handler.button && hit.interactable && handler.button->interactable) {
        m_presses.push_back({event.finger, handler.button, true});
      }
      if (handler.touchArea && hit.interactable) handler.touchArea->Press();
      break;
    }
    case PointerPhase::Move:
      if (press != m_presses.end()) {
        press->over =
            FindHandler(FindTopmostReceiver(event.position).object).button == press->button.Get();
      }
      break;
    case PointerPhase::Up: {
      if (press == m_presses.end()) break;
      const Ref<Button> button = press->button;
      m_presses.erase(press);
      const Hit hit = FindTopmostReceiver(event.position);
      Button* target = button.Get();
      if (target && FindHandler(hit.object).button == target && hit.interactable) target->Click();
      break;
    }
  }
}

}  // namespace engine
