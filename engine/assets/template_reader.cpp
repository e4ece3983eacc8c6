#include "engine/assets/template_reader.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/prototype.h"
#include "engine/assets/template.h"
#include "engine/scene/transform.h"

namespace engine::detail {
namespace {

// Bounds the recursion between ReadObject and ReadChildren. Top-level objects have depth 0, so
// depth 64 is still read and 65 is refused. Nodes brought in by an embedded template are not
// counted.
constexpr int kMaxObjectDepth = 64;

// This list has to match the branches of ReadProperty: a key accepted here without a branch there
// would be dropped without an error.
bool IsPropertyKey(const std::string& key) {
  return key == "name" || key == "layer" || key == "active" || key == "position" ||
         key == "rotation" || key == "scale";
}

class PrototypeReader {
 public:
  PrototypeReader(Prototype& prototype, ReadContext& ctx, const ProjectSettings& project,
                  bool isScene)
      : m_prototype(prototype), m_ctx(ctx), m_project(project), m_isScene(isScene) {}

  void ReadTemplate(const Json& document, const std::string& defaultName) {
    ReadObject(document, -1, "", 0, defaultName);
    // Resolving comes last because a component may refer to an object that appears later in the
    // document.
    ResolveReferences();
  }

  void ReadScene(const Json& document) {
    if (!document.is_object()) {
      m_ctx.Error("",
                  "expected a scene object {\"objects\": [...]}, got " + DescribeJson(document));
      return;
    }
    for (const auto& [key, value] : document.items()) {
      if (key == "//") continue;
      if (key != "objects")
        m_ctx.Error("/" + PointerToken(key), "unknown key '" + key + "' of a scene (objects)");
    }
    if (!document.contains("objects")) return;
    const Json& objects = document["objects"];
    if (!objects.is_array()) {
      m_ctx.Error("/objects", "expected a list of objects, got " + DescribeJson(objects));
      return;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
      ReadObject(objects[i], -1, "/objects/" + std::to_string(i), 0, "SceneObject");
    }
    ResolveReferences();
  }

 private:
  // The returned reference is invalidated when the node array grows, so nodes are passed around by
  // index and looked up again.
  PrototypeNode& node(int index) { return m_prototype.nodes[static_cast<size_t>(index)]; }

  // A refused object is skipped along with everything beneath it, while its siblings are still
  // read. The default name applies just to plain objects; an instance keeps the name from its
  // template unless it sets one.
  void ReadObject(const Json& value, int parent, const std::string& pointer, int depth,
                  const std::string& defaultName) {
    if (!value.is_object()) {
      m_ctx.Error(pointer, "expected an object, got " + DescribeJson(value));
      return;
    }
    if (depth > kMaxObjectDepth) {
      m_ctx.Error(pointer,
                  "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return;
    }
    if (value.contains("instance")) {
      ReadInstance(value, parent, pointer, depth);
      return;
    }
    // The node is appended before its children are read, which keeps parents ahead of children as
    // path lookup and building require.
    const int index = static_cast<int>(m_prototype.nodes.size());
    m_prototype.nodes.emplace_back();
    node(index).name = defaultName;
    node(index).parent = parent;
    for (const auto& [key, entry] : value.items()) {
      const std::string keyPointer = pointer + "/" + PointerToken(key);
      // Components and children are handled after the loop, wherever they stand among the keys;
      // "//" holds a comment.
      if (key == "//" || key == "components" || key == "children") continue;
      if (IsPropertyKey(key)) {
        ReadProperty(index, key, entry, keyPointer);
      } else if (key == "overrides") {
        m_ctx.Error(keyPointer,
                    "overrides belong to template instances (objects with \"instance\")");
      } else {
        m_ctx.Error(keyPointer, "unknown key '" + key +
                                    "' of an object (name, layer, active, position, rotation, "
                                    "scale, components, children, instance, overrides)");
      }
    }
    ReadComponents(index, value, pointer);
    ReadChildren(index, value, pointer, depth);
  }

  // Embeds the named template under the parent, then treats the embedded root as the object being
  // described. Keys the instance leaves out keep the template's values.
  void ReadInstance(const Json& value, int parent, const std::string& pointer, int depth) {
    const Json& name = value["instance"];
    if (!name.is_string()) {
      m_ctx.Error(pointer + "/instance", "expected a template name, got " + DescribeJson(name));
      return;
    }
    AssetStore* store = m_ctx.store();
    if (!store) {
      m_ctx.Error(pointer + "/instance", "template instances need an asset store");
      return;
    }
    TemplatePtr inner =
        store->LoadInstanceTemplate(m_ctx, name.get<std::string>(), pointer + "/instance");
    // Without its template an instance's own keys are still checked, on a scratch object.
    PrototypeNode scratch;
    // The whole inner tree is copied here, so later changes touch this copy and not the shared
    // template.
    const int index = inner ? m_prototype.Embed(inner->prototype(), parent) : -1;
    for (const auto& [key, entry] : value.items()) {
      const std::string keyPointer = pointer + "/" + PointerToken(key);
      if (key == "//" || key == "instance" || key == "components" || key == "children" ||
          key == "overrides") {
        continue;
      }
      if (IsPropertyKey(key)) {
        ReadProperty(index >= 0 ? node(index) : scratch, key, entry, keyPointer);
      } else {
        m_ctx.Error(keyPointer, "unknown key '" + key +
                                    "' of an instance (instance, name, layer, active, position, "
                                    "rotation, scale, overrides, components, children)");
      }
    }
    if (index < 0) return;
    // Overrides go first, so their paths see just the template's own objects and components, not
    // those this instance adds below.
    if (value.contains("overrides"))
      ReadOverrides(index, value["overrides"], pointer + "/overrides");
    ReadComponents(index, value, pointer);
    ReadChildren(index, value, pointer, depth);
  }

  // Each key is a path from the instance root, with "" or "." naming the root itself. A bad entry
  // is reported and skipped, and the remaining ones still apply.
  void ReadOverrides(int instanceRoot, const Json& overrides, const std::string& pointer) {
    if (!overrides.is_object()) {
      m_ctx.Error(pointer, "expected an object of \"Child/Path\": {...} entries, got " +
                               DescribeJson(overrides));
      return;
    }
    for (const auto& [path, entry] : overrides.items()) {
      const std::string pathPointer = pointer + "/" + PointerToken(path);
      if (path == "//") continue;
      const int target = m_prototype.FindPath(path, instanceRoot);
      if (target < 0) {
        m_ctx.Error(pathPointer, "the instance has no object at '" + path + "'");
        continue;
      }
      if (!entry.is_object()) {
        m_ctx.Error(pathPointer,
                    "expected an object of properties and components, got " + DescribeJson(entry));
        continue;
      }
      for (const auto& [key, value] : entry.items()) {
        const std::string keyPointer = pathPointer + "/" + PointerToken(key);
        if (key == "//") continue;
        if (IsPropertyKey(key)) {
          ReadProperty(target, key, value, keyPointer);
          continue;
        }
        // A key that is not an object property is taken as the type name of a component already on
        // the target; overrides cannot add components.
        const int component = FindComponentByTypeName(target, key);
        if (component < 0) {
          m_ctx.Error(keyPointer, "the object at '" + path + "' has no component " + key);
          continue;
        }
        // No key is skipped here, unlike in a component list entry, where "type" names the
        // component rather than a field.
        ReadComponentFields(target, component, value, keyPointer, {});
      }
    }
  }

  // Returns the first component of the named type or of a type derived from it, so an override may
  // use a base type's name. Unknown names and types that are not components give -1.
  int FindComponentByTypeName(int nodeIndex, const std::string& typeName) {
    const TypeInfo* type = m_ctx.registry().Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Component) return -1;
    const auto& components = node(nodeIndex).components;
    for (size_t i = 0; i < components.size(); ++i) {
      if (components[i].type->IsA(*type)) return static_cast<int>(i);
    }
    return -1;
  }

  void ReadProperty(int index, const std::string& key, const Json& value,
                    const std::string& pointer) {
    ReadProperty(node(index), key, value, pointer);
  }

  // Takes the node itself rather than an index so that a scratch node outside the prototype can be
  // checked in the same way.
  void ReadProperty(PrototypeNode& target, const std::string& key, const Json& value,
                    const std::string& pointer) {
    if (key == "name") {
      ValueTraits<std::string>::Read(value, target.name, m_ctx, pointer);
    } else if (key == "active") {
      ValueTraits<bool>::Read(value, target.active, m_ctx, pointer);
    } else if (key == "position") {
      ValueTraits<glm::vec3>::Read(value, target.position, m_ctx, pointer);
    } else if (key == "scale") {
      ValueTraits<glm::vec3>::Read(value, target.scale, m_ctx, pointer);
    } else if (key == "rotation") {
      // Rotation is authored as Euler angles in degrees but stored as a quaternion, so it goes
      // through a temporary and a refused value leaves the old rotation in place.
      glm::vec3 degrees{0.0f};
      if (ValueTraits<glm::vec3>::Read(value, degrees, m_ctx, pointer)) {
        target.rotation = EulerToQuat(degrees);
      }
    } else if (key == "layer") {
      ReadLayer(value, target.layer, pointer);
    }
  }

  // Accepts a layer name from the project settings or a layer number. The output changes just on
  // success, so a bad value keeps the previous layer.
  void ReadLayer(const Json& value, int& layer, const std::string& pointer) {
    if (value.is_string()) {
      const std::string name = value.get<std::string>();
      const int number = m_project.NameToLayer(name);
      if (number < 0) {
        std::string known;
        for (const std::string& layerName : m_project.layerNames) {
          // Unnamed layers are left out of the list shown in the error message.
          if (layerName.empty()) continue;
          if (!known.empty()) known += ", ";
          known += layerName;
        }
        m_ctx.Error(pointer, "unknown layer '" + name + "' (project.json names " + known + ")");
        return;
      }
      layer = number;
      return;
    }
    int number = 0;
    // The integer test runs first, so a value such as 1.5 is refused without being converted.
    if (!value.is_number_integer() || !ValueTraits<int>::Read(value, number, m_ctx, pointer) ||
        number < 0 || number >= ProjectSettings::kLayerCount) {
      m_ctx.Error(pointer,
                  "expected a layer name or a number from 0 to 31, got " + DescribeJson(value));
      return;
    }
    layer = number;
  }

  void ReadComponents(int index, const Json& object, const std::string& pointer) {
    if (!object.contains("components")) return;
    const Json& list = object["components"];
    const std::string listPointer = pointer + "/components";
    if (!list.is_array()) {
      m_ctx.Error(listPointer, "expected a list of components, got " + DescribeJson(list));
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      ReadComponent(index, list[i], listPointer + "/" + std::to_string(i));
    }
  }

  void ReadComponent(int index, const Json& value, const std::string& pointer) {
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
      m_ctx.Error(pointer, "expected a component {\"type\": \"Name\", ...fields}, got " +
                               DescribeJson(value));
      return;
    }
    const std::string typeName = value["type"].get<std::string>();
    const TypeInfo* type = m_ctx.registry().Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Component) {
      m_ctx.Error(pointer + "/type", "unknown component type '" + typeName + "'");
      return;
    }
    // Base types have no create function, which is why they can be looked up by name but not
    // added.
    if (!type->create) {
      m_ctx.Error(pointer + "/type", typeName + " is a base type; content cannot add it");
      return;
    }
    auto& components = node(index).components;
    // The component is added before its fields are read because queued references identify it by
    // its index. It stays in the list even when some of its fields are refused.
    components.push_back({type, type->create(), {}});
    ReadComponentFields(index, static_cast<int>(components.size() - 1), value, pointer, "type");
  }

  // Serves both new components and overrides of embedded ones. The component reference taken here
  // stays valid provided that no field read adds nodes or components to this prototype.
  void ReadComponentFields(int nodeIndex, int componentIndex, const Json& value,
                           const std::string& pointer, std::string_view skipKey) {
    PrototypeComponent& component = node(nodeIndex).components[static_cast<size_t>(componentIndex)];
    // Each field's object references are collected for this component and resolved once the
    // whole file is read.
    const FieldReadHook readField = [&](const FieldInfo& field, const Json& fieldValue,
                                        void* object, ReadContext& ctx,
                                        const std::string& fieldPointer) {
      // A field set again (an override) drops the references its earlier value held.
      std::erase_if(component.fixups, [&](const Fixup& f) { return f.field == &field; });
      // References queued from this same document need dropping as well: the override paths "" and
      // "." both reach the root, so one field can be set twice.
      std::erase_if(m_pending, [&](const PendingReference& p) {
        return p.node == nodeIndex && p.component == componentIndex && p.field == &field;
      });
      // Until the matching end call, the context has the queue and the node, component and field
      // that a reference belongs to.
      ctx.BeginComponentField(&m_pending, nodeIndex, componentIndex, &field);
      const bool ok = field.Read(fieldValue, object, ctx, fieldPointer);
      ctx.EndComponentField();
      return ok;
    };
    // Fields expect a Component* behind the void*, so the pointer is converted to that type first.
    ReadFields(*component.type, value, static_cast<Component*>(component.data.get()), m_ctx,
               pointer, skipKey, readField);
  }

  void ReadChildren(int index, const Json& object, const std::string& pointer, int depth) {
    if (!object.contains("children")) return;
    const Json& list = object["children"];
    const std::string listPointer = pointer + "/children";
    if (!list.is_array()) {
      m_ctx.Error(listPointer, "expected a list of objects, got " + DescribeJson(list));
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      ReadObject(list[i], index, listPointer + "/" + std::to_string(i), depth + 1, "SceneObject");
    }
  }

  // Turns each queued path into a fixup on the component that holds the reference. In a scene
  // "Door/Handle" starts at a root named Door; in a template it starts at a child of the root,
  // node 0. A scene has no single root, so "" and "." are errors there.
  void ResolveReferences() {
    const int base = m_isScene ? -1 : 0;
    for (const PendingReference& pending : m_pending) {
      // With base 0 an empty path would give node 0 even if the array had no nodes, hence the
      // check.
      const int target = m_prototype.nodes.empty() ? -1 : m_prototype.FindPath(pending.path, base);
      if (target < 0) {
        m_ctx.Error(pending.pointer, "no object at '" + pending.path + "' in this file");
        continue;
      }
      // An index of -1 means the reference is to the object itself, which is how Build reads it
      // when binding.
      int componentIndex = -1;
      if (pending.accepts) {
        const auto& components = node(target).components;
        // When several components on the object fit, the first one is used.
        for (size_t i = 0; i < components.size(); ++i) {
          if (pending.accepts(*components[i].data)) {
            componentIndex = static_cast<int>(i);
            break;
          }
        }
        if (componentIndex < 0) {
          m_ctx.Error(pending.pointer,
                      "the object at '" + pending.path + "' has no " + pending.wanted);
          continue;
        }
      }
      node(pending.node)
          .components[static_cast<size_t>(pending.component)]
          .fixups.push_back({pending.field, pending.element, target, componentIndex});
    }
    m_pending.clear();
  }

  Prototype& m_prototype;
  ReadContext& m_ctx;
  const ProjectSettings& m_project;
  bool m_isScene;
  std::vector<PendingReference> m_pending;
};

}  // namespace

void ReadTemplateFile(const Json& document, Template& out, bool isScene, ReadContext& ctx,
                      const ProjectSettings& project) {
  PrototypeReader reader(out.prototype(), ctx, project, isScene);
  if (isScene) {
    reader.ReadScene(document);
    return;
  }
  // The default root name is the last part of the template's name: "props/Crate" gives "Crate",
  // and a name without a slash is used whole.
  const std::string& name = out.name();
  const size_t slash = name.rfind('/');
  reader.ReadTemplate(document, slash == std::string::npos ? name : name.substr(slash + 1));
}

}  // namespace engine::detail
