#include "engine/scene/scene_manager.h"

#include <cassert>
#include <map>

#include "engine/base/log.h"
#include "engine/base/printable_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

SceneManager* g_current = nullptr;

struct Registry {
  std::map<std::string, SceneBuilder> builders;
  std::function<SceneBuilder(const std::string&)> source;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Managers nest like a stack, so they must be destroyed in the reverse order of their
// construction.
SceneManager::SceneManager(World& world) : m_world(world), m_previous(g_current) {
  g_current = this;
}

SceneManager::~SceneManager() {
  g_current = m_previous;
}

SceneManager& SceneManager::Current() {
  assert(g_current && "No SceneManager is current: create an engine::Runtime first");
  return *g_current;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  registry().builders[name] = std::move(builder);
}

void SceneManager::UnregisterScene(const std::string& name) {
  registry().builders.erase(name);
}

void SceneManager::SetSceneSource(std::function<SceneBuilder(const std::string&)> source) {
  registry().source = std::move(source);
}

SceneBuilder SceneManager::Resolve(const std::string& name) {
  Registry& r = registry();
  if (auto it = r.builders.find(name); it != r.builders.end()) return it->second;
  if (r.source) return r.source(name);
  return {};
}

bool SceneManager::LoadScene(const std::string& name) {
  SceneBuilder builder = Resolve(name);
  if (!builder) {
    // The name may come from outside (--scene); its control bytes are shown as '?'.
    Log::Error("cannot load scene '" + PrintableExcerpt(name, std::string::npos) +
               "': no such scene");
    return false;
  }
  SceneManager& self = Current();
  self.m_pendingName = name;
  self.m_pendingBuilder = std::move(builder);
  self.m_pendingOperation.reset();
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneInBackground(const std::string& name) {
  if (!LoadScene(name)) return nullptr;
  SceneManager& self = Current();
  self.m_pendingOperation = std::make_shared<SceneLoad>();
  return self.m_pendingOperation;
}

Scene& SceneManager::GetActiveScene() {
  return Current().m_world.activeScene();
}

const std::string& SceneManager::activeSceneName() {
  return GetActiveScene().name();
}

bool SceneManager::LoadNow(const std::string& name) {
  SceneBuilder builder = Resolve(name);
  if (!builder) {
    // The name may come from outside (--scene); its control bytes are shown as '?'.
    Log::Error("cannot load scene '" + PrintableExcerpt(name, std::string::npos) +
               "': no such scene");
    return false;
  }
  Switch(name, builder);
  return true;
}

void SceneManager::EndOfFrame() {
  if (!m_pendingBuilder) return;
  if (m_pendingOperation) {
    SceneLoad& operation = *m_pendingOperation;
    // The first end of frame finishes loading; activation waits for a later one.
    if (operation.m_progress < 0.9f) {
      operation.m_progress = 0.9f;
      return;
    }
    if (!operation.switchWhenLoaded) return;
  }
  const std::string name = std::move(m_pendingName);
  const SceneBuilder builder = std::move(m_pendingBuilder);
  const std::shared_ptr<SceneLoad> operation = std::move(m_pendingOperation);
  m_pendingName.clear();
  m_pendingBuilder = nullptr;
  m_pendingOperation.reset();
  Switch(name, builder);
  if (operation) {
    operation->m_progress = 1.0f;
    operation->m_done = true;
  }
}

void SceneManager::Switch(const std::string& name, const SceneBuilder& builder) {
  // Unloading comes first, since it drops every scene but the persistent one. CreateScene then
  // makes the new scene active before the builder runs, so objects created without a parent land
  // in it.
  m_world.UnloadReplaceableScenes();
  Scene& scene = m_world.CreateScene(name);
  builder(scene);
}

}  // namespace engine
