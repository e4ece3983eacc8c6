#pragma once

#include <functional>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/pointer_event.h"

namespace engine {

class Runtime;

// Carries pointer events into the frame: the window, an input script or a test queues them,
// and the frame's input step hands each one first to the pointer handlers (the UI's event
// system), then to the touch service, and ends with the touch service's update events.
// A touch that lands on a button therefore also reaches the touch service.
class InputDispatch {
 public:
  // Fills `runtime`'s input phase for as long as it lives.
  explicit InputDispatch(Runtime& runtime);
  ~InputDispatch();
  InputDispatch(const InputDispatch&) = delete;
  InputDispatch& operator=(const InputDispatch&) = delete;

  // The dispatch of the current Runtime, or nullptr.
  static InputDispatch* Current();

  // Delivered in the next input step.
  void Queue(const PointerEvent& event);
  // Replays `script`: its events for frame N are delivered in the input step of frame N
  // (Time::frameCount() == N).
  void Play(InputScript script);
  bool isScriptFinished() const;

  using PointerHandler = std::function<void(const PointerEvent&)>;
  int AddPointerHandler(PointerHandler handler);
  void RemovePointerHandler(int id);

  // The input step; the frame loop calls it in its input phase.
  void Dispatch();

 private:
  Runtime& m_runtime;
  int m_phase = 0;
  std::vector<PointerEvent> m_queue;
  std::vector<ScriptedPointerEvent> m_script;
  size_t m_scriptNext = 0;
  struct Handler {
    int id;
    PointerHandler call;
  };
  std::vector<Handler> m_handlers;
  int m_nextHandlerId = 1;
  InputDispatch* m_previous;
};

}  // namespace engine
