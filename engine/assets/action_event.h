#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

struct TypeInfo;
struct MethodInfo;

// A call authored in content: a registered no-argument method on a component.
struct PersistentCall {
  Ref<Component> target;
  const TypeInfo* type = nullptr;      // the type the content named, owned by the registry
  const MethodInfo* method = nullptr;  // owned by the registry
  // Does nothing once the target is gone.
  void Invoke() const;
};

// What a button click or a press runs: the calls authored in content, then the listeners code
// added. Code can remove its own listeners without touching the authored calls.
class ActionEvent {
 public:
  using ListenerId = int;

  ListenerId AddListener(std::function<void()> listener);
  void RemoveListener(ListenerId id);
  // Removes every listener added in code; the authored calls stay.
  void RemoveAllListeners();
  int listenerCount() const { return static_cast<int>(m_listeners.size()); }

  std::vector<PersistentCall>& persistentCalls() { return m_calls; }
  const std::vector<PersistentCall>& persistentCalls() const { return m_calls; }

  // Authored calls in order, then code listeners in the order added. Listeners added or removed
  // by a call take effect from the next Invoke.
  void Invoke() const;

 private:
  struct Listener {
    ListenerId id;
    std::function<void()> call;
  };
  std::vector<PersistentCall> m_calls;
  std::vector<Listener> m_listeners;
  ListenerId m_nextId = 1;
};

}  // namespace engine
