#pragma once

#include <memory>
#include <string>

namespace engine {

class Runtime;

// What the last frame cost the drawing side.
struct RenderStats {
  int drawCalls = 0;
  int instancesDrawn = 0;  // mesh instances that passed the frustum test, over all cameras
  int instancesTracked = 0;
  int instancesWritten = 0;  // mesh records added, moved or recoloured this frame
  // CPU seconds the engine spent finding changed renderers and writing their records
  // (gather), sending records and visible lists to GL (upload), and frustum tests (cull); not
  // the GL driver's drawing or the buffer swap.
  double gatherSeconds = 0.0;
  double uploadSeconds = 0.0;
  double cullSeconds = 0.0;
  // World texts and sprites that passed the frustum test, over all cameras, and the CPU
  // seconds spent laying them out, sorting them and sending their quads.
  int labelsDrawn = 0;
  double labelSeconds = 0.0;
};

// Draws the frame in the frame loop's render phase into the current GL context (OpenGL 3.3
// core, or OpenGL ES 3.0 on a phone build), at Application::screenSize(): every enabled camera
// in rising depth with the scene's meshes, world texts and sprites, trails and particles, then
// the UI canvases.
class Renderer {
 public:
  // Fills `runtime`'s render phase for as long as it lives; needs a current GL context. It
  // draws what the other phases left; it advances nothing.
  explicit Renderer(Runtime& runtime);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when the GL context could not take the shaders; the reason is logged then and the
  // renderer only clears the screen.
  bool isReady() const;
  const RenderStats& stats() const;
  void Render();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
