/*
 * Merges queued pointer events and a timed script into one list per input step, queued events
 * first, and delivers it event by event. The constructor hooks Dispatch into the runtime's input
 * phase and the destructor unhooks it. Living objects form a stack through g_current and
 * m_previous, so they have to end in reverse order.
 */
#include "engine/input/input_dispatch.h"

#include <algorithm>
#include <cassert>

#include "engine/input/touch_service.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {

InputDispatch* g_current = nullptr;

}  // namespace

InputDispatch::InputDispatch(Runtime& runtime) : m_runtime(runtime), m_previous(g_current) {
  m_phase = runtime.AddToPhase(Runtime::Phase::Input, [this] { Dispatch(); });
  g_current = this;
}

InputDispatch::~InputDispatch() {
  m_runtime.RemoveFromPhase(m_phase);
  assert(g_current == this && "InputDispatch objects must end in the reverse order of creation");
  g_current = m_previous;
}

InputDispatch* InputDispatch::Current() {
  return g_current;
}

void InputDispatch::Queue(const PointerEvent& event) {
  m_queue.push_back(event);
}

// Replaces a script that is still playing; its undelivered events are dropped.
void InputDispatch::Play(InputScript script) {
  m_script = std::move(script.events);
  m_scriptNext = 0;
}

bool InputDispatch::isScriptFinished() const {
  // Also true when no script was ever played, as both sides are then 0.
  return m_scriptNext >= m_script.size();
}

int InputDispatch::AddPointerHandler(PointerHandler handler) {
  const int id = m_nextHandlerId++;
  m_handlers.push_back({id, std::move(handler)});
  return id;
}

void InputDispatch::RemovePointerHandler(int id) {
  std::erase_if(m_handlers, [id](const Handler& h) { return h.id == id; });
}

void InputDispatch::Dispatch() {
  const int frame = Time::frameCount();
  std::vector<PointerEvent> events;
  // The queue is emptied before delivery, so an event queued by a handler waits for the next input
  // step instead of extending this loop.
  events.swap(m_queue);
  // A script event of a frame that already went by (a script started late) goes out now.
  while (m_scriptNext < m_script.size() && m_script[m_scriptNext].frame <= frame) {
    events.push_back(m_script[m_scriptNext++].event);
  }

  TouchService& touch = TouchService::Instance();
  for (const PointerEvent& event : events) {
    // Copied per event because a handler may add or remove handlers. One added now first sees the
    // next event; one removed now may still get this event.
    const std::vector<Handler> handlers = m_handlers;
    for (const Handler& handler : handlers) handler.call(event);
    switch (event.phase) {
      case PointerPhase::Down:
        touch.Down(event.finger, event.position);
        break;
      case PointerPhase::Move:
        touch.Move(event.finger, event.position);
        break;
      case PointerPhase::Up:
        touch.Up(event.finger, event.position);
        break;
    }
  }
  touch.Update();
}

}  // namespace engine
