#pragma once

#include <memory>

namespace engine {

class EventSystem;
class InputDispatch;
class Runtime;

// The UI's part of the frame: the event system on the input dispatch, and the layout pass at
// the start of the frame (after the pointer events, which meet the layout that was drawn) and
// in the render step (so that it runs headless too, and before the drawing when a renderer
// joins the render step after it).
class UiSystem {
 public:
  UiSystem(Runtime& runtime, InputDispatch& input);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  EventSystem& events() { return *m_events; }

 private:
  Runtime& m_runtime;
  int m_frameStartHook = 0;
  int m_hook = 0;
  std::unique_ptr<EventSystem> m_events;
};

}  // namespace engine
