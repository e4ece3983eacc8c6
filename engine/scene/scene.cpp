/*
 * Keeps a scene's root objects in the order they were added; removing an object that is not listed
 * does nothing.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

void Scene::AddRoot(GameObject& object) {
  m_roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
  auto it = std::find(m_roots.begin(), m_roots.end(), &object);
  if (it != m_roots.end()) m_roots.erase(it);
}

}  // namespace engine
