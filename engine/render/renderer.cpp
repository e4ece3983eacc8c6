#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"

namespace engine {

struct Renderer::State {
  Runtime* runtime = nullptr;
  int hook = 0;
  RenderStats stats;
};

Renderer::Renderer(Runtime& runtime) : m_state(std::make_unique<State>()) {
  m_state->runtime = &runtime;
  m_state->hook = runtime.AddHook(Runtime::Hook::Render, [this] { Render(); });
}

Renderer::~Renderer() {
  m_state->runtime->RemoveHook(m_state->hook);
}

const RenderStats& Renderer::stats() const {
  return m_state->stats;
}

void Renderer::Render() {
  const glm::ivec2 size = Application::screenSize();
  m_state->stats = {};
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
