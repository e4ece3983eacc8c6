#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// A finger on the screen. The mouse's left button is finger 0; touch fingers count from 1.
// Positions are screen pixels with the origin at the bottom left.
struct Finger {
  int index = 0;
  glm::vec2 screenPosition{0.0f};
  // Where the finger was at the previous update event (at the down event for the first one).
  glm::vec2 lastScreenPosition{0.0f};
  glm::vec2 startScreenPosition{0.0f};
  bool isDown = false;

  glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

// A list of finger handlers, called in the order added. A handler added while the list runs
// waits for its next run; one removed while it runs is not called any more.
class FingerEvent {
 public:
  using Handler = std::function<void(const Finger&)>;
  using ListenerId = int;

  ListenerId AddListener(Handler handler);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  int listenerCount() const;
  void Invoke(const Finger& finger);

 private:
  struct Listener {
    ListenerId id;
    Handler handler;
  };
  std::vector<Listener> m_listeners;
  ListenerId m_nextId = 1;
  int m_running = 0;
  bool m_needsCompaction = false;
};

// Finger down, update and up events. A down event goes out as the finger goes down; every
// frame, after the frame's pointer events, each finger that is down gets one update event
// (movements within a frame add up to one); a finger that moved after its last update gets a
// last update before its up event. Fed by the input dispatch (window, input script or test).
class TouchService {
 public:
  // The current Runtime's touch service.
  static TouchService& Instance();

  FingerEvent& OnFingerDown() { return m_down; }
  FingerEvent& OnFingerUpdate() { return m_update; }
  FingerEvent& OnFingerUp() { return m_up; }

  // The fingers that are down, in the order they went down.
  const std::vector<Finger>& fingers() const { return m_fingers; }
  const Finger* FindFinger(int index) const;

  // A down for a finger that is already down is taken as a move; a move or up for a finger
  // that is not down is ignored.
  void Down(int finger, glm::vec2 position);
  void Move(int finger, glm::vec2 position);
  void Up(int finger, glm::vec2 position);
  // Sends this frame's update events.
  void Update();
  // Lifts every finger (sending their up events), as when the window loses focus.
  void LiftAll();

 private:
  Finger* Find(int index);

  FingerEvent m_down;
  FingerEvent m_update;
  FingerEvent m_up;
  std::vector<Finger> m_fingers;
};

}  // namespace engine
