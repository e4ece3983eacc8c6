#include "engine/assets/object_writer.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

class TreeWriteContext final : public WriteContext {
 public:
  TreeWriteContext(const ComponentRegistry& registry, const ProjectSettings* project,
                   const SceneObject* root, const std::vector<SceneObject*>* roots)
      : WriteContext(registry, project), m_root(root), m_roots(roots) {}

  bool PathOf(const SceneObject& object, std::string& path) const override {
    if (!m_root && !m_roots) return false;
    std::vector<const std::string*> names;
    const Transform* current = &object.transform();
    if (m_root) {
      while (current && current != &m_root->transform()) {
        names.push_back(&current->object().name());
        current = current->parent();
      }
      if (!current) return false;
      path = Join(names);
      const Transform* found = path.empty() ? &m_root->transform() : m_root->transform().Find(path);
      if (path.empty()) path.assign(1, '.');
      return found == &object.transform();
    }
    while (current->parent()) {
      names.push_back(&current->object().name());
      current = current->parent();
    }
    const SceneObject* top = &current->object();
    if (std::find(m_roots->begin(), m_roots->end(), top) == m_roots->end()) return false;
    names.push_back(&top->name());
    path = Join(names);
    // The first root of that name is the one a path names.
    for (const SceneObject* root : *m_roots) {
      if (root->name() != top->name()) continue;
      if (root != top) return false;
      break;
    }
    const std::string inner = Join(std::vector<const std::string*>(names.begin(), names.end() - 1));
    const Transform* found = inner.empty() ? &top->transform() : top->transform().Find(inner);
    return found == &object.transform();
  }

 private:
  static std::string Join(const std::vector<const std::string*>& reversed) {
    std::string path;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
      if (!path.empty()) path += '/';
      path += **it;
    }
    return path;
  }

  const SceneObject* m_root;
  const std::vector<SceneObject*>* m_roots;
};

Json WriteNode(const SceneObject& object, const WriteContext& ctx) {
  Json node = Json::object();
  node["name"] = object.name();
  const std::string* layerName =
      ctx.project() ? &ctx.project()->LayerToName(object.layer()) : nullptr;
  if (layerName && !layerName->empty()) {
    node["layer"] = *layerName;
  } else {
    node["layer"] = object.layer();
  }
  node["active"] = object.activeSelf();
  const Transform& transform = object.transform();
  node["position"] = ValueTraits<glm::vec3>::Write(transform.localPosition(), ctx);
  node["rotation"] = ValueTraits<glm::vec3>::Write(transform.localEulerAngles(), ctx);
  node["scale"] = ValueTraits<glm::vec3>::Write(transform.localScale(), ctx);
  Json components = Json::array();
  for (const auto& component : object.components()) {
    const TypeInfo* type = ctx.registry().TypeOf(*component);
    if (!type || !type->create) continue;
    Json fields = WriteFields(*type, static_cast<const Component*>(component.get()), ctx);
    Json entry = Json::object();
    entry["type"] = type->name;
    for (auto& [key, value] : fields.items()) entry[key] = std::move(value);
    components.push_back(std::move(entry));
  }
  node["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : transform.children()) {
    children.push_back(WriteNode(child->object(), ctx));
  }
  node["children"] = std::move(children);
  return node;
}

}  // namespace

Json WriteTemplateJson(const SceneObject& root, const ComponentRegistry& registry,
                       const ProjectSettings* project) {
  TreeWriteContext ctx(registry, project, &root, nullptr);
  return WriteNode(root, ctx);
}

Json WriteSceneJson(const std::vector<SceneObject*>& roots, const ComponentRegistry& registry,
                    const ProjectSettings* project) {
  TreeWriteContext ctx(registry, project, nullptr, &roots);
  Json objects = Json::array();
  for (const SceneObject* root : roots) objects.push_back(WriteNode(*root, ctx));
  return Json{{"objects", objects}};
}

Json WriteDataJson(const void* data, const TypeInfo& type, const ComponentRegistry& registry) {
  // With no tree to search, PathOf returns false for any object a field refers to.
  TreeWriteContext ctx(registry, nullptr, nullptr, nullptr);
  Json out = Json::object();
  out["type"] = type.name;
  Json fields = WriteFields(type, data, ctx);
  for (auto& [key, value] : fields.items()) out[key] = std::move(value);
  return out;
}

}  // namespace engine
