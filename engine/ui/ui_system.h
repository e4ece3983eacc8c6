#pragma once

#include <memory>

namespace engine {

class EventSystem;
class InputDispatch;
class Runtime;

// The UI's part of the frame: the event system on the input dispatch, and the layout pass in
// the frame's layout phase, which runs after the pointer events (they meet the layout that
// was drawn) and again before the drawing (headless too).
class UiSystem {
 public:
  UiSystem(Runtime& runtime, InputDispatch& input);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  EventSystem& events() { return *m_events; }

 private:
  Runtime& m_runtime;
  int m_layoutPhase = 0;
  std::unique_ptr<EventSystem> m_events;
};

}  // namespace engine
