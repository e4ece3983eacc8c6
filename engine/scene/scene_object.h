#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, a layer, an active flag, a Transform and the components it owns.
// Objects are owned by the engine's World; make them with CreateSceneObject and end them with
// Destroy.
class SceneObject final : public Object {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  int layer() const { return m_layer; }
  void SetLayer(int layer);
  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Scene& scene() const { return *m_scene; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  // Destroy was called; the object goes at the end of the frame.
  bool isDestroyRequested() const { return m_destroyRequested; }
  // It or an ancestor goes at this end of frame; set for the whole subtree before any of its
  // OnDestroyed callbacks run.
  bool isDoomed() const { return m_doomed; }

  // Constructs a T on this object; OnCreated and OnEnabled run at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), detail::PhasesOf<T>());
    return raw;
  }
  // Adds a component made elsewhere (the content loader's factories).
  Component* AddComponent(std::unique_ptr<Component> component, uint16_t phases);

  // The first component that is a T (or derives from T), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : m_components) {
      if (auto* match = ComponentCast<T>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : m_components) {
      if (auto* match = ComponentCast<T>(component.get())) out.push_back(match);
    }
  }
  // Searches this object, then its descendants depth first; inactive ones only on request.
  template <class T>
  T* GetComponentInSubtree(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInSubtree(std::vector<T*>& out, bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class World;
  friend class Transform;
  friend class Switchable;

  void Attach(std::unique_ptr<Component> component, uint16_t phases);
  void RefreshActiveInHierarchy(bool parentActive);
  void MoveToScene(Scene& scene);

  std::string m_name;
  Transform m_transform{*this};
  std::vector<std::unique_ptr<Component>> m_components;
  Scene* m_scene;
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyRequested = false;
  bool m_doomed = false;   // being destroyed at this end of frame
  size_t m_storeSlot = 0;  // index in the World's object store
};

// A new active object in the active scene, or under `parent` (in the parent's scene).
SceneObject* CreateSceneObject(std::string name, Transform* parent = nullptr);
// Ends `object` and its descendants at the end of the frame (OnDisabled, OnDestroyed, removal).
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Moves a root object (and so its subtree) out of the scenes that a scene load replaces.
void SurviveSceneLoads(SceneObject* object);

template <class T>
T* Component::GetComponent() const {
  return m_object->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInSubtree(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : m_transform.children()) {
    if (T* found = child->object().GetComponentInSubtree<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInSubtree(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  GetComponents<T>(out);
  for (Transform* child : m_transform.children()) {
    child->object().GetComponentsInSubtree<T>(out, includeInactive);
  }
}

}  // namespace engine
