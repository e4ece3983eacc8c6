#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects. Owned by the World.
class Scene {
 public:
  explicit Scene(std::string name) : m_name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_name; }
  // Roots in creation order; an object destroyed this frame is still listed until the frame ends.
  const std::vector<SceneObject*>& rootObjects() const { return m_roots; }

 private:
  friend class World;
  friend class SceneObject;
  friend class Transform;

  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);

  std::string m_name;
  std::vector<SceneObject*> m_roots;
  bool m_rootsNeedCompaction = false;
};

}  // namespace engine
