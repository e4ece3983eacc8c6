#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class FieldInfo;
struct TypeInfo;

namespace detail {

// A reference or call of a prototype component, bound when the component is copied.
struct Fixup {
  const FieldInfo* field = nullptr;
  uint32_t element = 0;
  int32_t node = 0;
  int32_t component = -1;  // -1: the node's object itself
};

// A component as authored: a detached instance (never on an object, so it runs no lifecycle)
// holding the authored field values, and the references to bind in each copy.
struct PrototypeComponent {
  const TypeInfo* type = nullptr;
  std::unique_ptr<Component> data;
  std::vector<Fixup> fixups;
};

struct PrototypeNode {
  std::string name;
  int32_t parent = -1;  // -1: a root
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<PrototypeComponent> components;
};

// Object prototypes in creation order: a node's parent comes before it and siblings keep their
// order, so copying the list front to back rebuilds the tree.
struct Prototype {
  std::vector<PrototypeNode> nodes;

  // The node at a "Child/Grandchild" path below `base` ("" or "." is `base` itself); with
  // `base` -1 the first name is that of a root. -1 when there is none.
  int FindPath(std::string_view path, int base) const;
  // Appends a copy of `from` (one tree) with its root under `parent`; returns the root's index.
  int Embed(const Prototype& from, int parent);
};

}  // namespace detail
}  // namespace engine
