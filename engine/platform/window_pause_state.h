#pragma once

namespace engine {

// Whether the window counts as paused: minimised, or it had the focus and lost it. Focus may
// never arrive (a virtual display has no one to give it), so a window that never had it does
// not pause for the lack of it.
class WindowPauseState {
 public:
  void SetMinimised(bool minimised) { m_minimised = minimised; }
  void SetFocused(bool focused) {
    m_focused = focused;
    m_hadFocus = m_hadFocus || focused;
  }
  bool paused() const { return m_minimised || (m_hadFocus && !m_focused); }

 private:
  bool m_minimised = false;
  bool m_focused = false;
  bool m_hadFocus = false;
};

}  // namespace engine
