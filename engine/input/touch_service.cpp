/*
 * Keeps the list of fingers that are down and turns raw down, move and up calls into events for
 * listeners. Moves only store a position; Update later reports it once per finger and then makes
 * it the new starting point for the delta. Listeners may add or remove listeners and feed the
 * service while an event runs, so removal is deferred, and fingers are passed as copies and looked
 * up again afterwards.
 */
#include "engine/input/touch_service.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace engine {

FingerEvent::ListenerId FingerEvent::AddListener(Handler handler) {
  const ListenerId id = m_nextId++;
  m_listeners.push_back({id, std::move(handler)});
  return id;
}

// An entry is first only blanked, with id 0 as the mark, since real ids start at 1. It is erased
// once no Invoke is running, because erasing earlier would shift the indices a running loop
// depends on.
void FingerEvent::RemoveListener(ListenerId id) {
  for (Listener& listener : m_listeners) {
    if (listener.id == id) {
      listener.id = 0;
      listener.handler = nullptr;
      m_needsCompaction = true;
    }
  }
  if (m_running == 0 && m_needsCompaction) {
    std::erase_if(m_listeners, [](const Listener& l) { return l.id == 0; });
    m_needsCompaction = false;
  }
}

void FingerEvent::RemoveAllListeners() {
  for (Listener& listener : m_listeners) RemoveListener(listener.id);
}

int FingerEvent::listenerCount() const {
  return static_cast<int>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                        [](const Listener& l) { return l.id != 0; }));
}

void FingerEvent::Invoke(const Finger& finger) {
  ++m_running;
  // Fixed before the loop, so listeners added by a handler sit beyond the end of this run.
  const size_t count = m_listeners.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied, because a handler may add listeners and so move the vector.
    if (m_listeners[i].id == 0) continue;
    // The copy also keeps the handler alive while it runs if it removes itself.
    Handler handler = m_listeners[i].handler;
    handler(finger);
  }
  // Invoke can be nested when a handler triggers the same event again; only the outermost run
  // cleans up.
  if (--m_running == 0 && m_needsCompaction) {
    std::erase_if(m_listeners, [](const Listener& l) { return l.id == 0; });
    m_needsCompaction = false;
  }
}

namespace {

// The runtime's touch service: a fresh run starts with no fingers and no listeners.
struct TouchModule {
  explicit TouchModule(Runtime&) {}
  TouchService service;
};

}  // namespace

TouchService& TouchService::Instance() {
  return Runtime::Current().Module<TouchModule>().service;
}

const Finger* TouchService::FindFinger(int index) const {
  for (const Finger& finger : m_fingers) {
    if (finger.index == index) return &finger;
  }
  return nullptr;
}

Finger* TouchService::Find(int index) {
  for (Finger& finger : m_fingers) {
    if (finger.index == index) return &finger;
  }
  return nullptr;
}

// All three positions start equal, so the first update measures its delta from the down position.
void TouchService::Down(int index, glm::vec2 position) {
  if (Find(index)) {
    Move(index, position);
    return;
  }
  Finger finger;
  finger.index = index;
  finger.screenPosition = position;
  finger.lastScreenPosition = position;
  finger.startScreenPosition = position;
  finger.isDown = true;
  m_fingers.push_back(finger);
  // A copy: handlers may feed the service and so move the list.
  m_down.Invoke(Finger(finger));
}

void TouchService::Move(int index, glm::vec2 position) {
  if (Finger* finger = Find(index)) finger->screenPosition = position;
}

void TouchService::Up(int index, glm::vec2 position) {
  Finger* found = Find(index);
  if (!found) return;
  found->screenPosition = position;
  Finger finger = *found;
  // Removed before any handler runs, so handlers no longer find this finger in the list.
  std::erase_if(m_fingers, [index](const Finger& f) { return f.index == index; });
  // With the last update at (10, 10) and the lift at (14, 10), listeners get an update with delta
  // (4, 0) and then an up with delta (0, 0). No movement is lost or counted twice.
  if (finger.screenPosition != finger.lastScreenPosition) {
    m_update.Invoke(finger);
    finger.lastScreenPosition = finger.screenPosition;
  }
  finger.isDown = false;
  m_up.Invoke(finger);
}

void TouchService::Update() {
  // Fingers that go down or up inside a handler wait for the next frame's update.
  const std::vector<Finger> down = m_fingers;
  for (const Finger& finger : down) {
    // Looked up anew because an earlier handler may have lifted this finger.
    const Finger* live = FindFinger(finger.index);
    if (!live) continue;
    m_update.Invoke(Finger(*live));
    // Searched again, as the handler may have lifted the finger or moved the list, leaving `live`
    // dangling.
    if (Finger* after = Find(finger.index)) after->lastScreenPosition = after->screenPosition;
  }
}

void TouchService::LiftAll() {
  while (!m_fingers.empty()) {
    // A copy, since Up erases the entry while its values are still in use.
    const Finger finger = m_fingers.front();
    Up(finger.index, finger.screenPosition);
  }
}

}  // namespace engine
