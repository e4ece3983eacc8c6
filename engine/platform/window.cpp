/*
 * Owns an SDL window with its OpenGL context and turns SDL's event queue into one WindowEvents per
 * pump. The mouse is reported as pointer 0 and fingers as pointers from 1, with positions in
 * drawable pixels measured from the bottom left. State keeps what is held down between pumps, so
 * that each Move or Up belongs to an earlier Down and a loss of focus can release everything. Open
 * sets the GL attributes before it creates the window and then the context, an order SDL requires.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/platform/window_pause_state.h"

namespace engine {

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  WindowPauseState pause;
  bool mouseDown = false;
  glm::vec2 mousePosition{0.0f};
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to finger indices from 1
  std::map<int, glm::vec2> fingerPositions;

  // Torn down in reverse order of creation. The null tests matter because Open also destroys a
  // half-built State when the window or context cannot be made.
  ~State() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 drawable() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // At least 1 by 1, so callers can divide by the size even when SDL reports 0.
    return {std::max(w, 1), std::max(h, 1)};
  }

  // Window points (top-left origin) to the centre of the drawable pixel, origin bottom left.
  glm::vec2 FromPoints(int x, int y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const glm::vec2 size = drawable();
    const float sx = ww > 0 ? size.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? size.y / static_cast<float>(wh) : 1.0f;
    // Half a point is added to reach the middle of the point before scaling. With an 800x600
    // window and a 1600x1200 drawable, point (0, 0) becomes (1, 1199).
    return {(static_cast<float>(x) + 0.5f) * sx, size.y - (static_cast<float>(y) + 0.5f) * sy};
  }

  // Touch coordinates run from 0 to 1 over the window, top-left origin.
  glm::vec2 FromTouch(float x, float y) const {
    const glm::vec2 size = drawable();
    // Clamping keeps a touch within the drawable. On a drawable 1200 pixels high, y = 0.25 from
    // the top becomes 900 from the bottom.
    return {std::clamp(x, 0.0f, 1.0f) * size.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * size.y};
  }

  // Returns -1 for an unknown finger unless `create` is set.
  int FingerIndex(SDL_FingerID id, bool create) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!create) return -1;
    // Takes the lowest index not in use: if fingers 1 and 2 are down and 1 lifts, the next finger
    // to land is 1 again.
    int index = 1;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [index](const auto& entry) { return entry.second == index; })) {
      ++index;
    }
    fingers[id] = index;
    return index;
  }

  // Sends an Up at the last known position for each pointer still held. Since the state is cleared
  // too, a release that SDL delivers later finds nothing held and does not produce a second Up.
  void LiftEverything(WindowEvents& events) {
    if (mouseDown) {
      mouseDown = false;
      SDL_CaptureMouse(SDL_FALSE);
      events.pointers.push_back({PointerPhase::Up, 0, mousePosition});
    }
    for (const auto& [id, index] : fingers) {
      events.pointers.push_back({PointerPhase::Up, index, fingerPositions[index]});
    }
    fingers.clear();
    fingerPositions.clear();
  }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // Leaves SIGINT and SIGTERM to the program; SDL would otherwise turn them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Stops SDL from making touch events out of mouse input, which would report one click both as
  // pointer 0 and as a finger. The opposite case is filtered by SDL_TOUCH_MOUSEID in PumpEvents.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Keeps a fullscreen window on screen when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // From here on State's destructor undoes the SDL_InitSubSystem above on every early return.
  auto state = std::make_unique<State>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // Together with the major version this asks for OpenGL ES 3.0 or desktop OpenGL 3.3 core.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.openGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                      options.openGlEs ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
  if (!state->window) {
    // The message is copied before the return destroys State, whose SDL calls could replace it.
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  state->context = SDL_GL_CreateContext(state->window);
  if (!state->context) {
    error = std::string(options.openGlEs ? "cannot make an OpenGL ES 3.0 context: "
                                         : "cannot make an OpenGL 3.3 core context: ") +
            SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(state->window, state->context);
  // Pacing is the frame loop's business; waiting for the display would only hide its figures.
  SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
  return m_state->drawable();
}

bool Window::isFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so testing for
  // non-zero accepts either mode.
  return (SDL_GetWindowFlags(m_state->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(m_state->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowEvents Window::PumpEvents() {
  State& s = *m_state;
  WindowEvents events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Compared after each event and not once per pump, so losing and regaining focus within one
    // pump is reported as true followed by false.
    const bool wasPaused = s.pause.paused();
    switch (e.type) {
      case SDL_QUIT:
        events.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            events.quitRequested = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            s.pause.SetMinimised(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            s.pause.SetMinimised(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            s.pause.SetFocused(false);
            // The releases may go to another window from now on, so held pointers are lifted here.
            s.LiftEverything(events);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            s.pause.SetFocused(true);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // Both events may arrive for one change of size; the flag merges them.
            events.resized = true;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // Repeats are skipped, or holding F11 would keep switching back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!isFullscreen());
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            !s.mouseDown) {
          s.mouseDown = true;
          s.mousePosition = s.FromPoints(e.button.x, e.button.y);
          // Capturing keeps motion and the release coming while the button is held and the cursor
          // is outside the window.
          SDL_CaptureMouse(SDL_TRUE);
          events.pointers.push_back({PointerPhase::Down, 0, s.mousePosition});
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts just during a drag; hovering produces no pointer events.
        if (e.motion.which != SDL_TOUCH_MOUSEID && s.mouseDown) {
          s.mousePosition = s.FromPoints(e.motion.x, e.motion.y);
          events.pointers.push_back({PointerPhase::Move, 0, s.mousePosition});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            s.mouseDown) {
          s.mouseDown = false;
          s.mousePosition = s.FromPoints(e.button.x, e.button.y);
          SDL_CaptureMouse(SDL_FALSE);
          events.pointers.push_back({PointerPhase::Up, 0, s.mousePosition});
        }
        break;
      case SDL_FINGERDOWN: {
        const int index = s.FingerIndex(e.tfinger.fingerId, true);
        const glm::vec2 at = s.FromTouch(e.tfinger.x, e.tfinger.y);
        s.fingerPositions[index] = at;
        events.pointers.push_back({PointerPhase::Down, index, at});
        break;
      }
      case SDL_FINGERMOTION: {
        const int index = s.FingerIndex(e.tfinger.fingerId, false);
        // The finger is unknown here if LiftEverything has already released it.
        if (index < 0) break;
        const glm::vec2 at = s.FromTouch(e.tfinger.x, e.tfinger.y);
        s.fingerPositions[index] = at;
        events.pointers.push_back({PointerPhase::Move, index, at});
        break;
      }
      case SDL_FINGERUP: {
        const int index = s.FingerIndex(e.tfinger.fingerId, false);
        if (index < 0) break;
        const glm::vec2 at = s.FromTouch(e.tfinger.x, e.tfinger.y);
        // Erasing both entries frees the index for the next finger; `index` and `at` were copied
        // beforehand for the Up event.
        s.fingers.erase(e.tfinger.fingerId);
        s.fingerPositions.erase(index);
        events.pointers.push_back({PointerPhase::Up, index, at});
        break;
      }
      default:
        break;
    }
    if (s.pause.paused() != wasPaused) events.pauseChanges.push_back(s.pause.paused());
  }
  return events;
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(m_state->window);
}

}  // namespace engine
