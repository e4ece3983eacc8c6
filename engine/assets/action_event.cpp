/*
 * Dispatches an event in two passes: calls resolved through component references and method
 * records, then plain functions kept under ids.
 */
#include "engine/assets/action_event.h"

#include <algorithm>

#include "engine/assets/type_info.h"

namespace engine {

void PersistentCall::Invoke() const {
  if (Component* component = target.Get(); component && method) method->invoke(*component);
}

ActionEvent::ListenerId ActionEvent::AddListener(std::function<void()> listener) {
  // Ids count up and are not reused after a removal, so an old id cannot remove a later listener.
  const ListenerId id = m_nextId++;
  m_listeners.push_back({id, std::move(listener)});
  return id;
}

void ActionEvent::RemoveListener(ListenerId id) {
  std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void ActionEvent::RemoveAllListeners() {
  m_listeners.clear();
}

void ActionEvent::Invoke() const {
  // Copies, because a call may rewire this very event (a button's action re-binds its buttons).
  const std::vector<PersistentCall> calls = m_calls;
  // Taken before any call runs, so a listener removed by an authored call still runs this time.
  const std::vector<Listener> listeners = m_listeners;
  for (const PersistentCall& call : calls) call.Invoke();
  for (const Listener& listener : listeners) {
    if (listener.call) listener.call();
  }
}

}  // namespace engine
