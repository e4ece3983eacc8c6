#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/render/detail/effects_pass.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/mesh_pass.h"
#include "engine/render/detail/ui_pass.h"
#include "engine/render/detail/world_quad_pass.h"
#include "engine/render/effects.h"
#include "engine/render/instance_store.h"
#include "engine/render/light.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr Color kNoCameraColor{0.19f, 0.30f, 0.47f, 1.0f};

// Only the first light in the list counts. Its forward axis points the way the light travels, so
// it is negated to get the direction towards the light.
detail::SceneLighting Lighting() {
  detail::SceneLighting lighting;
  const auto& lights = Light::allLights();
  if (lights.empty()) {
    // Without a light the scene still reads: a soft light from above, behind the viewer.
    lighting.towardsLight = glm::normalize(glm::vec3(-0.3f, 1.0f, -0.6f));
    lighting.lightColor = glm::vec3(0.8f);
    lighting.ambient = glm::vec3(0.45f);
    return lighting;
  }
  const Light& light = *lights.front();
  lighting.towardsLight = -glm::normalize(light.transform().forward());
  lighting.lightColor = glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
  lighting.ambient = glm::vec3(light.ambient.r, light.ambient.g, light.ambient.b);
  return lighting;
}

// The generation fills the high 32 bits, so two cameras that had the same index at different times
// get different keys: generation 2, index 5 gives 0x200000005.
uint64_t KeyOf(const Camera& camera) {
  const Handle h = camera.handle();
  return (uint64_t{h.generation} << 32) | h.index;
}

}  // namespace

struct Renderer::State {
  Runtime* runtime = nullptr;
  int phase = 0;
  bool ready = false;
  RenderStats stats;
  InstanceStore instances;
  detail::MeshPass meshes;
  detail::WorldQuadPass labels;
  detail::EffectsPass effects;
  detail::UiPass ui;
  std::vector<Camera*> cameras;
  std::vector<CameraProjection> views;
  std::vector<detail::CameraCull*> culls;

  // Brings the instance records up to date with the renderers that changed.
  InstanceSyncStats Gather(RenderStats& frame);
  // The enabled cameras in rising depth, and their projections onto a screen of `size`.
  void TakeCameras(glm::ivec2 size);
  // What each camera sees, with the materials of what is in view up to date.
  void CullAndRefresh(InstanceSyncStats& sync, RenderStats& frame);
  void Upload(const InstanceSyncStats& sync, RenderStats& frame);
  // Every camera in turn: its meshes, world texts and sprites, then trails and particles.
  void DrawCameras(RenderStats& frame);
};

InstanceSyncStats Renderer::State::Gather(RenderStats& frame) {
  const auto start = Clock::now();
  const InstanceSyncStats sync = instances.Sync();
  frame.gatherSeconds = SecondsSince(start);
  frame.instancesTracked = static_cast<int>(instances.instanceCount());
  return sync;
}

void Renderer::State::TakeCameras(glm::ivec2 size) {
  cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  views.clear();
  for (Camera* camera : cameras) views.push_back(CameraProjection::Of(*camera, glm::vec2(size)));
}

void Renderer::State::CullAndRefresh(InstanceSyncStats& sync, RenderStats& frame) {
  // Cull for every camera, then bring what is in view up to date with its material; a mesh
  // change moves slots, and the lists are made again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    culls.clear();
    for (size_t c = 0; c < cameras.size(); ++c) {
      culls.push_back(&meshes.Cull(instances, views[c], KeyOf(*cameras[c]), frame.cullSeconds));
    }
    bool relocated = false;
    const auto start = Clock::now();
    for (const detail::CameraCull* cull : culls) {
      for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
        relocated = instances.RefreshMaterials(static_cast<PrimitiveMesh>(mesh),
                                               cull->visible[static_cast<size_t>(mesh)], sync) ||
                    relocated;
      }
    }
    frame.gatherSeconds += SecondsSince(start);
    if (!relocated) break;
    meshes.Invalidate();
  }
  meshes.ForgetUnusedCameras();
}

void Renderer::State::Upload(const InstanceSyncStats& sync, RenderStats& frame) {
  frame.instancesWritten = sync.added + sync.moved + sync.recoloured;
  const auto start = Clock::now();
  meshes.Upload(instances);
  frame.uploadSeconds = SecondsSince(start);
}

void Renderer::State::DrawCameras(RenderStats& frame) {
  // The effects advanced in their own phase; nothing to draw when none was ever enabled.
  const double now = Time::time();
  const Effects* found = runtime->FindModule<Effects>();
  const detail::SceneLighting lighting = Lighting();
  for (size_t c = 0; c < cameras.size(); ++c) {
    if (c == 0) {
      const Color& bg = cameras[c]->backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mesh triangles run clockwise seen from outside (the world's axes are left-handed).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    const auto drawn = meshes.Draw(instances, *culls[c], views[c], lighting);
    frame.drawCalls += drawn.drawCalls;
    frame.instancesDrawn += drawn.instances;
    frame.uploadSeconds += drawn.uploadSeconds;
    const auto start = Clock::now();
    const auto quads = labels.Draw(views[c]);
    frame.labelSeconds += SecondsSince(start);
    frame.drawCalls += quads.drawCalls;
    frame.labelsDrawn += quads.items;
    if (found) frame.drawCalls += effects.Draw(views[c], found->particles(), found->trails(), now);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

Renderer::Renderer(Runtime& runtime) : m_state(std::make_unique<State>()) {
  m_state->runtime = &runtime;
  std::string error;
  // The chain stops at the first pass that fails, so no later Init runs and error keeps that
  // pass's reason.
  m_state->ready = m_state->meshes.Init(error) && m_state->labels.Init(error) &&
                   m_state->effects.Init(error) && m_state->ui.Init(error);
  if (!m_state->ready) Log::Error("the renderer cannot start: " + error);
  // Registered even when not ready, so that the screen is still cleared. The callback holds this,
  // which is why the destructor has to take it out of the phase.
  m_state->phase = runtime.AddToPhase(Runtime::Phase::Render, [this] { Render(); });
}

Renderer::~Renderer() {
  m_state->runtime->RemoveFromPhase(m_state->phase);
}

bool Renderer::isReady() const {
  return m_state->ready;
}

const RenderStats& Renderer::stats() const {
  return m_state->stats;
}

void Renderer::Render() {
  State& s = *m_state;
  const glm::ivec2 size = glm::max(Application::screenSize(), glm::ivec2(1));
  RenderStats stats;
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  if (!s.ready || Camera::allCameras().empty()) {
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!s.ready) {
    s.stats = stats;
    return;
  }

  InstanceSyncStats sync = s.Gather(stats);
  s.TakeCameras(size);
  s.CullAndRefresh(sync, stats);
  s.Upload(sync, stats);
  s.DrawCameras(stats);
  stats.drawCalls += s.ui.Draw(size);
  s.stats = stats;
}

}  // namespace engine
