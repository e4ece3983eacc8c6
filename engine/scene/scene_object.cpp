#include "engine/scene/scene_object.h"

#include <cassert>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : m_name(std::move(name)), m_scene(&scene) {}

// Components go first, newest first, while their object is still whole.
SceneObject::~SceneObject() {
  while (!m_components.empty()) m_components.pop_back();
}

void SceneObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "Layers are numbered 0 to 31");
  m_layer = layer;
}

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  const Transform* parent = m_transform.parent();
  RefreshActiveInHierarchy(parent ? parent->object().activeInHierarchy() : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool active = parentActive && m_activeSelf;
  if (active == m_activeInHierarchy) return;
  m_activeInHierarchy = active;
  World& world = World::Current();
  // Components and children added by the callbacks below handle themselves when they join.
  const size_t componentCount = m_components.size();
  if (active) {
    for (size_t i = 0; i < componentCount && m_activeInHierarchy; ++i) {
      Component& component = *m_components[i];
      if (component.m_destroyRequested) continue;
      world.RunOnCreated(component);
      if (component.m_enabled && m_activeInHierarchy) world.Enable(component);
    }
  } else {
    for (size_t i = 0; i < componentCount; ++i) world.Disable(*m_components[i]);
  }
  const size_t childCount = m_transform.m_children.size();
  for (size_t i = 0; i < childCount && i < m_transform.m_children.size(); ++i) {
    m_transform.m_children[i]->m_object->RefreshActiveInHierarchy(m_activeInHierarchy);
  }
}

void SceneObject::MoveToScene(Scene& scene) {
  m_scene = &scene;
  for (Transform* child : m_transform.m_children) child->m_object->MoveToScene(scene);
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint16_t phases) {
  Component& added = *component;
  added.m_object = this;
  added.m_phases = phases;
  added.m_kind = detail::KindOf(typeid(added));
  m_components.push_back(std::move(component));
  added.OnAttach();
  if (!m_activeInHierarchy) return;
  World& world = World::Current();
  world.RunOnCreated(added);
  if (added.m_enabled && m_activeInHierarchy && !added.m_destroyRequested) world.Enable(added);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, uint16_t phases) {
  Component* raw = component.get();
  Attach(std::move(component), phases);
  return raw;
}

SceneObject* CreateSceneObject(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void Destroy(SceneObject* object) {
  if (object) World::Current().RequestDestroy(*object);
}

void Destroy(Component* component) {
  if (component) World::Current().RequestDestroy(*component);
}

void SurviveSceneLoads(SceneObject* object) {
  if (object) World::Current().MakePersistent(*object);
}

}  // namespace engine
