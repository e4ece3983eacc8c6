#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"

namespace engine {

struct WindowOptions {
  std::string title;          // the program's name, as the desktop shows it
  glm::ivec2 size{450, 800};  // window size in screen points (pixels unless high-DPI)
  bool openGlEs = false;      // an OpenGL ES 3.0 context, as a phone has, instead of GL 3.3 core
};

// What happened since the last PumpEvents.
struct WindowEvents {
  std::vector<PointerEvent> pointers;  // in drawable pixels, origin bottom left
  std::vector<bool> pauseChanges;      // true: minimised, or focus had and lost; false: back
  bool quitRequested = false;
  bool resized = false;
};

// The program's one window with its OpenGL 3.3 core (or OpenGL ES 3.0) context, current on
// the calling thread while the window lives. Resizable and high-DPI aware; F11 toggles
// fullscreen.
class Window {
 public:
  // nullptr, with the reason in `error`, when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable area in pixels.
  glm::ivec2 drawableSize() const;
  bool isFullscreen() const;
  void SetFullscreen(bool fullscreen);

  // Reads the system's events without waiting.
  WindowEvents PumpEvents();
  void SwapBuffers();

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace engine
