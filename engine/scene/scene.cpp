#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {

void Scene::AddRoot(SceneObject& object) {
  m_roots.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object) {
  auto it = std::find(m_roots.begin(), m_roots.end(), &object);
  if (it != m_roots.end()) m_roots.erase(it);
}

}  // namespace engine
