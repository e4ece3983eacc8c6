#include "engine/assets/template.h"

#include <cassert>

#include "engine/assets/prototype.h"
#include "engine/assets/type_info.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace detail {

// Walks one path segment at a time, taking the first child with a matching name when siblings
// share one. A base of -1 matches root nodes, whose parent is -1, so "Door/Handle" then starts at
// a root named Door. An empty path or "." gives back the base itself.
int Prototype::FindPath(std::string_view path, int base) const {
  if (path.empty() || path == ".") return base;
  int current = base;
  size_t start = 0;
  // The comparison includes the end of the path so that a trailing slash, as in "A/", yields an
  // empty segment and is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view segment = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty()) return -1;
    int found = -1;
    // Children come after their parent in the array, so the search can start just past the current
    // node.
    for (size_t i = static_cast<size_t>(current + 1); i < nodes.size(); ++i) {
      if (nodes[i].parent == current && nodes[i].name == segment) {
        found = static_cast<int>(i);
        break;
      }
    }
    if (found < 0) return -1;
    current = found;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return current;
}

// Appends a deep copy of the other prototype and returns the index of its first node. With 5 nodes
// already present, a source parent of 0 becomes 5 and a fixup to node 2 becomes 7, while source
// roots are attached to the given parent.
int Prototype::Embed(const Prototype& from, int parent) {
  const int base = static_cast<int>(nodes.size());
  nodes.reserve(nodes.size() + from.nodes.size());
  for (const PrototypeNode& source : from.nodes) {
    PrototypeNode copy;
    copy.name = source.name;
    copy.parent = source.parent < 0 ? parent : source.parent + base;
    copy.layer = source.layer;
    copy.active = source.active;
    copy.position = source.position;
    copy.rotation = source.rotation;
    copy.scale = source.scale;
    copy.components.reserve(source.components.size());
    for (const PrototypeComponent& component : source.components) {
      PrototypeComponent clone{component.type, component.type->Clone(*component.data),
                               component.fixups};
      // Just the node index moves; component indices stay right because each node's components are
      // copied in order.
      for (Fixup& fixup : clone.fixups) fixup.node += base;
      copy.components.push_back(std::move(clone));
    }
    nodes.push_back(std::move(copy));
  }
  return base;
}

}  // namespace detail

namespace {

// Builds every node of `prototype`, binds the references, then lets the roots wake, so that
// OnCreated and OnEnabled see the whole copy with its references in place.
void Build(const detail::Prototype& prototype, Transform* parent, SceneObject** created,
           std::vector<SceneObject*>* roots) {
  const auto& nodes = prototype.nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const detail::PrototypeNode& node = nodes[i];
    Transform* nodeParent = node.parent < 0 ? parent : &created[node.parent]->transform();
    SceneObject* object = CreateSceneObject(node.name, nodeParent);
    created[i] = object;
    // A root stays inactive until the whole copy exists; that also holds back its subtree.
    if (node.parent < 0 || !node.active) object->SetActive(false);
    object->SetLayer(node.layer);
    Transform& transform = object->transform();
    transform.SetLocalPositionAndRotation(node.position, node.rotation);
    transform.SetLocalScale(node.scale);
    for (const detail::PrototypeComponent& component : node.components) {
      object->AddComponent(component.type->Clone(*component.data), component.type->phases);
    }
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    const auto& components = created[i]->components();
    for (size_t c = 0; c < nodes[i].components.size(); ++c) {
      for (const detail::Fixup& fixup : nodes[i].components[c].fixups) {
        SceneObject* targetObject = created[fixup.node];
        Object* target =
            fixup.component < 0
                ? static_cast<Object*>(targetObject)
                : targetObject->components()[static_cast<size_t>(fixup.component)].get();
        void* holder = static_cast<Component*>(components[c].get());
        fixup.field->Bind(holder, fixup.element, target);
      }
    }
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].parent >= 0) continue;
    if (roots) roots->push_back(created[i]);
    if (nodes[i].active) created[i]->SetActive(true);
  }
}

// Returns the first node's copy; small templates (a cube) need no heap for the bookkeeping.
SceneObject* BuildWithBuffer(const detail::Prototype& prototype, Transform* parent,
                             std::vector<SceneObject*>* roots) {
  constexpr size_t kInline = 32;
  const size_t count = prototype.nodes.size();
  if (count == 0) return nullptr;
  if (count <= kInline) {
    SceneObject* created[kInline];
    Build(prototype, parent, created, roots);
    return created[0];
  }
  std::vector<SceneObject*> created(count);
  Build(prototype, parent, created.data(), roots);
  return created[0];
}

}  // namespace

Template::Template(std::string name)
    : m_name(std::move(name)), m_prototype(std::make_unique<detail::Prototype>()) {}

Template::~Template() = default;

// The returned pointer refers to the prototype's own component and is valid no longer than the
// template's data.
const Component* Template::FindRootComponent(bool (*accepts)(const Component&)) const {
  if (m_prototype->nodes.empty()) return nullptr;
  for (const auto& component : m_prototype->nodes.front().components) {
    if (accepts(*component.data)) return component.data.get();
  }
  return nullptr;
}

int Template::rootLayer() const {
  return m_prototype->nodes.empty() ? -1 : m_prototype->nodes.front().layer;
}

int Template::rootCount() const {
  int count = 0;
  for (const auto& node : m_prototype->nodes) count += node.parent < 0 ? 1 : 0;
  return count;
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
  if (!source.isReady() || source.prototype().nodes.empty()) {
    Log::Error("cannot instantiate template '" + source.name() + "': it did not load");
    return nullptr;
  }
  assert(source.rootCount() == 1 &&
         "Instantiate copies a template; use InstantiateAll for a scene");
  return BuildWithBuffer(source.prototype(), parent, nullptr);
}

SceneObject* Instantiate(const TemplatePtr& source, Transform* parent) {
  if (!source) {
    Log::Error("cannot instantiate an empty template reference");
    return nullptr;
  }
  return Instantiate(*source, parent);
}

std::vector<SceneObject*> InstantiateAll(const Template& source, Transform* parent) {
  std::vector<SceneObject*> roots;
  if (!source.isReady()) {
    Log::Error("cannot instantiate '" + source.name() + "': it did not load");
    return roots;
  }
  BuildWithBuffer(source.prototype(), parent, &roots);
  return roots;
}

}  // namespace engine
