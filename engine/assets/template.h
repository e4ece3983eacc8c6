#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Transform;

namespace detail {
struct Prototype;
}

// A template or scene read once into prototype objects, which Instantiate copies without
// reading JSON again. The prototypes are not scene objects: they run no lifecycle and
// register no scene singleton.
class Template {
 public:
  explicit Template(std::string name);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& name() const { return m_name; }
  // Loaded completely and without errors; only a ready template can be instantiated.
  bool isReady() const { return m_ready; }
  // A template has one root object; a scene may have several.
  int rootCount() const;

  // The authored values of the first T on the (first) root object, or null; also null while
  // the template is still being read. A prototype is only read, never placed in a scene.
  template <class T>
  const T* RootComponent() const {
    return static_cast<const T*>(FindRootComponent(
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
  }
  const Component* FindRootComponent(bool (*accepts)(const Component&)) const;
  // The layer of the (first) root object; -1 while the template is still being read.
  int rootLayer() const;

  const detail::Prototype& prototype() const { return *m_prototype; }
  detail::Prototype& prototype() { return *m_prototype; }
  void SetReady(bool ready) { m_ready = ready; }

 private:
  std::string m_name;
  std::unique_ptr<detail::Prototype> m_prototype;
  bool m_ready = false;
};

using TemplatePtr = std::shared_ptr<const Template>;

// A copy of the template's root object under `parent` (a root of the active scene when null),
// keeping the template's local placement. The whole copy exists, with its references bound,
// before OnCreated and OnEnabled run on it, and they run before Instantiate returns (when the copy
// is active). Null, with a log line, for a missing or unready template.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
SceneObject* Instantiate(const TemplatePtr& source, Transform* parent = nullptr);
// Copies every root (a scene's objects) the same way; all of them exist before any wakes.
std::vector<SceneObject*> InstantiateAll(const Template& source, Transform* parent = nullptr);

}  // namespace engine
