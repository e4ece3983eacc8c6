#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/module_set.h"
#include "engine/scene/object.h"

namespace engine {

class Component;
class SceneObject;
class Scene;
class Transform;
class TransformWatchList;

// Owns every live scene object and the scenes they belong to, runs the component lifecycle
// and keeps one list per frame phase, so that a phase visits only the components in it.
// One World is current at a time (the Runtime's), and it holds what belongs to its objects
// alone, so that a fresh World starts with nothing from an earlier one.
class World {
 public:
  World();
  // Destroys every object (OnDisabled, OnDestroyed) before it goes.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent();

  SceneObject* CreateObject(std::string name, Transform* parent);
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  // Carries out the destructions requested so far, including those requested meanwhile.
  void FlushDestroyed();
  size_t objectCount() const { return m_objects.size(); }

  Scene& activeScene() { return *m_activeScene; }
  Scene& persistentScene() { return *m_persistentScene; }
  // A new empty scene that becomes the active one.
  Scene& CreateScene(std::string name);
  // Destroys the objects of every scene but the persistent one, now, and drops those scenes.
  void UnloadReplaceableScenes();
  void MakePersistent(SceneObject& object);
  template <class Visit>
  void ForEachScene(Visit&& visit) {
    for (auto& scene : m_scenes) visit(*scene);
  }

  // Frame phases, in the order the frame loop calls them.
  void RunPendingStarts();
  void RunPhysicsStep();
  void RunUpdate();
  void RunAfterUpdate();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  // Drops the holes that removals left in the phase lists.
  void CompactPhaseLists();

  // State a module keeps about this World's objects (a live list, a layout cache), made on
  // first use as T() and ended after the objects.
  template <class T>
  T& State() {
    return m_state.Get<T>();
  }
  template <class T>
  T* FindState() const {
    return m_state.Find<T>();
  }

  // Lifecycle transitions, called by SceneObject and Switchable.
  void RunOnCreated(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);

 private:
  friend class Transform;
  friend class TransformWatchList;

  struct PendingDestroy {
    Handle handle;
    bool isObject;
  };
  enum List { kFixedList, kUpdateList, kLateList, kPauseList, kQuitList, kStartList, kListCount };

  void Join(Component& component, List list);
  void Leave(Component& component, List list);
  template <class Call>
  void RunList(List list, Call&& call);
  void Doom(SceneObject& object, std::vector<SceneObject*>& newlyDoomed);
  static void RemoveChildren(Transform& parent, const std::pair<Transform*, Transform*>* leavers,
                             size_t count);
  void DeleteObject(SceneObject& object);

  std::vector<std::unique_ptr<SceneObject>> m_objects;
  std::vector<std::unique_ptr<Scene>> m_scenes;
  Scene* m_activeScene = nullptr;
  Scene* m_persistentScene = nullptr;
  std::vector<Component*> m_lists[kListCount];
  size_t m_holes[kListCount] = {};
  std::vector<PendingDestroy> m_pendingDestroy;
  World* m_previous = nullptr;
  ModuleSet m_state;
  // Transform change stamps rise from here; the watch lists following this World's transforms.
  uint64_t m_transformStamp = 0;
  TransformWatchList* m_watchLists[8] = {};
};

}  // namespace engine
