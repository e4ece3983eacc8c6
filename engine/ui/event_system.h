#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class Button;
class SceneObject;
class InputDispatch;
struct PointerEvent;

// Takes pointer events to the UI. A press goes to the topmost graphic under it that takes
// presses (receivesPresses, no canvas group above letting presses through); from there up the
// hierarchy, the first object with a Button or a TouchArea handles it: a touch area's press
// hook runs as the finger goes down, a button shows pressed and clicks when the finger lifts
// over it again. Buttons and touch areas under a canvas group that is not interactable, and
// buttons that are not interactable, take the press but do nothing. Every event also goes on
// to the touch service (the input dispatch's order).
class EventSystem {
 public:
  // Hears `input`'s pointer events for as long as it lives.
  explicit EventSystem(InputDispatch& input);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of the running program, or nullptr.
  static EventSystem* Current();

  // The object of the topmost graphic that takes presses at a screen point, or nullptr.
  SceneObject* TopmostPressReceiver(glm::vec2 screenPoint) const;
  // The object whose Button or TouchArea a press at a screen point would act on now, or
  // nullptr (nothing there handles presses, or what does is not interactable).
  SceneObject* PressTarget(glm::vec2 screenPoint) const;
  // A finger went down on the button and is over it now.
  bool IsPressed(const Button& button) const;

  void HandlePointer(const PointerEvent& event);

 private:
  struct Press {
    int finger;
    Ref<Button> button;
    bool over;
  };
  InputDispatch& m_input;
  int m_handler = 0;
  std::vector<Press> m_presses;
  EventSystem* m_previous;
};

}  // namespace engine
