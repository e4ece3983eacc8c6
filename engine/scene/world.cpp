#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

World* g_current = nullptr;

constexpr uint16_t kStartingPhases =
    kPhaseStart | kPhasePhysicsStep | kPhaseUpdate | kPhaseAfterUpdate;

}  // namespace

World::World() : m_previous(g_current) {
  m_scenes.push_back(std::make_unique<Scene>("SurviveSceneLoads"));
  m_persistentScene = m_scenes.back().get();
  m_scenes.push_back(std::make_unique<Scene>("Untitled"));
  m_activeScene = m_scenes.back().get();
  g_current = this;
}

World::~World() {
  g_current = this;
  // OnDestroyed may create or destroy more objects: repeat until nothing is left.
  for (int round = 0; round < 16 && !m_objects.empty(); ++round) {
    for (auto& scene : m_scenes) {
      for (SceneObject* root : scene->m_roots) RequestDestroy(*root);
    }
    FlushDestroyed();
  }
  m_objects.clear();
  m_state.Clear();
  for (TransformWatchList*& list : m_watchLists) {
    if (list) list->m_world = nullptr;
    list = nullptr;
  }
  g_current = m_previous;
}

World& World::Current() {
  assert(g_current && "No World is current: create an engine::Runtime (or a World) first");
  return *g_current;
}

World* World::TryCurrent() {
  return g_current;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->object().scene() : *m_activeScene;
  auto object = std::make_unique<SceneObject>(std::move(name), scene);
  SceneObject* raw = object.get();
  raw->m_storeSlot = m_objects.size();
  m_objects.push_back(std::move(object));
  if (parent) {
    parent->m_children.push_back(&raw->m_transform);
    raw->m_transform.m_parent = parent;
    raw->m_activeInHierarchy = parent->object().activeInHierarchy();
    raw->m_transform.m_stale = Transform::kAllStale;
  } else {
    scene.AddRoot(*raw);
  }
  return raw;
}

void World::RequestDestroy(SceneObject& object) {
  if (object.m_destroyRequested) return;
  object.m_destroyRequested = true;
  m_pendingDestroy.push_back({object.handle(), true});
}

void World::RequestDestroy(Component& component) {
  if (component.m_destroyRequested) return;
  component.m_destroyRequested = true;
  m_pendingDestroy.push_back({component.handle(), false});
}

void World::Doom(SceneObject& object, std::vector<SceneObject*>& newlyDoomed) {
  object.m_doomed = true;
  newlyDoomed.push_back(&object);
  for (Transform* child : object.m_transform.m_children) {
    if (!child->m_object->m_doomed) Doom(*child->m_object, newlyDoomed);
  }
}

// Takes `count` children out of `parent`'s list, keeping the others' order, by their
// addresses alone: a figure of thousands of cubes is not walked object by object.
void World::RemoveChildren(Transform& parent, const std::pair<Transform*, Transform*>* leavers,
                           size_t count) {
  std::vector<Transform*>& children = parent.m_children;
  constexpr size_t kFewLeavers = 4;
  if (count <= kFewLeavers) {
    for (size_t i = 0; i < count; ++i) {
      children.erase(std::find(children.begin(), children.end(), leavers[i].second));
    }
    return;
  }
  // `leavers` is sorted by child within one parent.
  std::erase_if(children, [&](Transform* child) {
    return std::binary_search(leavers, leavers + count, std::make_pair(&parent, child));
  });
}

void World::FlushDestroyed() {
  std::vector<PendingDestroy> batch;
  std::vector<SceneObject*> doomedRoots;
  std::vector<Component*> doomedComponents;
  std::vector<SceneObject*> subtree;
  std::vector<std::pair<Transform*, Transform*>> leavers;  // (parent, child), parents alive
  while (!m_pendingDestroy.empty()) {
    batch.clear();
    batch.swap(m_pendingDestroy);
    doomedRoots.clear();
    doomedComponents.clear();

    // Pass 1: every callback runs while the whole tree is still intact.
    for (const PendingDestroy& entry : batch) {
      Object* target = detail::Resolve(entry.handle);
      if (!target) continue;
      if (entry.isObject) {
        auto& object = static_cast<SceneObject&>(*target);
        if (object.m_doomed) continue;
        subtree.clear();
        Doom(object, subtree);
        doomedRoots.push_back(&object);
        for (SceneObject* member : subtree) {
          for (auto& component : member->m_components) Disable(*component);
        }
        for (SceneObject* member : subtree) {
          for (size_t i = 0; i < member->m_components.size(); ++i) {
            Component& component = *member->m_components[i];
            component.m_destroyRequested = true;
            component.OnDestroyed();
          }
        }
      } else {
        auto& component = static_cast<Component&>(*target);
        if (component.m_object->m_doomed) continue;
        Disable(component);
        component.OnDestroyed();
        doomedComponents.push_back(&component);
      }
    }

    // Pass 2: unlink, then delete.
    for (Component* component : doomedComponents) {
      SceneObject& owner = *component->m_object;
      if (owner.m_doomed) continue;
      auto& list = owner.m_components;
      list.erase(std::find_if(list.begin(), list.end(),
                              [component](const auto& c) { return c.get() == component; }));
    }
    leavers.clear();
    for (SceneObject* root : doomedRoots) {
      if (Transform* parent = root->m_transform.m_parent) {
        if (!parent->m_object->m_doomed) leavers.push_back({parent, &root->m_transform});
      } else {
        root->m_scene->m_rootsNeedCompaction = true;
      }
    }
    std::sort(leavers.begin(), leavers.end());
    for (size_t first = 0; first < leavers.size();) {
      size_t last = first;
      while (last < leavers.size() && leavers[last].first == leavers[first].first) ++last;
      RemoveChildren(*leavers[first].first, leavers.data() + first, last - first);
      first = last;
    }
    for (auto& scene : m_scenes) {
      if (scene->m_rootsNeedCompaction) {
        std::erase_if(scene->m_roots, [](SceneObject* o) { return o->m_doomed; });
        scene->m_rootsNeedCompaction = false;
      }
    }
    for (SceneObject* root : doomedRoots) {
      // A root destroyed together with an ancestor goes with the ancestor's subtree.
      const Transform* parent = root->m_transform.m_parent;
      if (parent && parent->m_object->m_doomed) continue;
      subtree.clear();
      subtree.push_back(root);
      for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->m_transform.m_children) {
          subtree.push_back(child->m_object);
        }
      }
      for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) DeleteObject(**it);
    }
  }
}

void World::DeleteObject(SceneObject& object) {
  const size_t slot = object.m_storeSlot;
  assert(m_objects[slot].get() == &object);
  std::unique_ptr<SceneObject> doomed = std::move(m_objects[slot]);
  if (slot + 1 != m_objects.size()) {
    m_objects[slot] = std::move(m_objects.back());
    m_objects[slot]->m_storeSlot = slot;
  }
  m_objects.pop_back();
  doomed.reset();
}

Scene& World::CreateScene(std::string name) {
  m_scenes.push_back(std::make_unique<Scene>(std::move(name)));
  m_activeScene = m_scenes.back().get();
  return *m_activeScene;
}

void World::UnloadReplaceableScenes() {
  for (auto& scene : m_scenes) {
    if (scene.get() == m_persistentScene) continue;
    for (SceneObject* root : scene->m_roots) RequestDestroy(*root);
  }
  FlushDestroyed();
  std::erase_if(m_scenes, [this](const auto& scene) { return scene.get() != m_persistentScene; });
  m_activeScene = m_persistentScene;
}

void World::MakePersistent(SceneObject& object) {
  SceneObject* root = &object;
  while (root->m_transform.m_parent) root = root->m_transform.m_parent->m_object;
  if (&root->scene() == m_persistentScene) return;
  root->m_scene->RemoveRoot(*root);
  root->MoveToScene(*m_persistentScene);
  m_persistentScene->AddRoot(*root);
}

void World::RunOnCreated(Component& component) {
  if (component.m_created) return;
  component.m_created = true;
  component.OnCreated();
}

// Slots count from 1 so that 0 can mean "not listed": the third entry stores 3 and sits at index
// 2. Joining twice has no effect.
void World::Join(Component& component, List list) {
  if (component.m_slots[list]) return;
  m_lists[list].push_back(&component);
  component.m_slots[list] = static_cast<uint32_t>(m_lists[list].size());
}

void World::Leave(Component& component, List list) {
  const uint32_t slot = component.m_slots[list];
  if (!slot) return;
  m_lists[list][slot - 1] = nullptr;
  component.m_slots[list] = 0;
  ++m_holes[list];
}

void World::Enable(Component& component) {
  if (component.m_live) return;
  component.m_live = true;
  const uint16_t phases = component.m_phases;
  if (phases & kPhasePause) Join(component, kPauseList);
  if (phases & kPhaseQuit) Join(component, kQuitList);
  if (component.m_started) {
    if (phases & kPhasePhysicsStep) Join(component, kFixedList);
    if (phases & kPhaseUpdate) Join(component, kUpdateList);
    if (phases & kPhaseAfterUpdate) Join(component, kLateList);
  } else if (phases & kStartingPhases) {
    Join(component, kStartList);
  } else {
    component.m_started = true;
  }
  component.OnEnabled();
}

void World::Disable(Component& component) {
  if (!component.m_live) return;
  component.m_live = false;
  for (int list = 0; list < kListCount; ++list) Leave(component, static_cast<List>(list));
  component.OnDisabled();
}

void World::RunPendingStarts() {
  auto& pending = m_lists[kStartList];
  // Starts may enable more components; those start in this same pass.
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* component = pending[i];
    if (!component) continue;
    pending[i] = nullptr;
    component->m_slots[kStartList] = 0;
    component->m_started = true;
    if (component->m_phases & kPhaseStart) component->Start();
    if (!component->m_live) continue;
    const uint16_t phases = component->m_phases;
    if (phases & kPhasePhysicsStep) Join(*component, kFixedList);
    if (phases & kPhaseUpdate) Join(*component, kUpdateList);
    if (phases & kPhaseAfterUpdate) Join(*component, kLateList);
  }
  pending.clear();
  m_holes[kStartList] = 0;
}

template <class Call>
void World::RunList(List list, Call&& call) {
  // Components that join during the walk wait for the next one.
  const size_t count = m_lists[list].size();
  // The entry is read from the list by index each time, because a callback can make the vector
  // reallocate. A component disabled earlier in the walk reads as null and is skipped.
  for (size_t i = 0; i < count; ++i) {
    if (Component* component = m_lists[list][i]) call(*component);
  }
}

void World::RunPhysicsStep() {
  RunList(kFixedList, [](Component& c) { c.OnPhysicsStep(); });
}

void World::RunUpdate() {
  RunList(kUpdateList, [](Component& c) { c.Update(); });
}

void World::RunAfterUpdate() {
  RunList(kLateList, [](Component& c) { c.AfterUpdate(); });
}

void World::BroadcastPause(bool paused) {
  RunList(kPauseList, [paused](Component& c) { c.OnPause(paused); });
}

void World::BroadcastQuit() {
  RunList(kQuitList, [](Component& c) { c.OnQuit(); });
}

// Must not run during a walk, as it moves entries. Order is kept: [A, null, C] becomes [A, C] and
// C's slot drops from 3 to 2. The start list is left to RunPendingStarts, which empties it.
void World::CompactPhaseLists() {
  for (int list = 0; list < kListCount; ++list) {
    if (!m_holes[list] || list == kStartList) continue;
    auto& entries = m_lists[list];
    size_t kept = 0;
    for (Component* component : entries) {
      if (!component) continue;
      entries[kept++] = component;
      component->m_slots[list] = static_cast<uint32_t>(kept);
    }
    entries.resize(kept);
    m_holes[list] = 0;
  }
}

}  // namespace engine
