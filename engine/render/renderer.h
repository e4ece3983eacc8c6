#pragma once

#include <memory>

namespace engine {

class Runtime;

// What the last frame cost the drawing side.
struct RenderStats {
  int drawCalls = 0;
};

// Draws the frame in the frame loop's render step into the current GL context (OpenGL 3.3
// core, or OpenGL ES 3.0 on a phone build), at Application::screenSize().
class Renderer {
 public:
  // Joins `runtime`'s render step for as long as it lives; needs a current GL context.
  explicit Renderer(Runtime& runtime);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  const RenderStats& stats() const;
  void Render();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
