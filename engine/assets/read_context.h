#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_problem.h"

namespace engine {

class AssetStore;
class Component;
class ComponentRegistry;
class FieldInfo;
class SceneObject;
struct ProjectSettings;

using Json = nlohmann::json;

// An object reference ({"ref": "Child/Path"}) met while reading a component; it is resolved
// once the whole file is read, against the objects of that file.
struct PendingReference {
  std::string path;
  std::string pointer;
  int node = 0;       // prototype node of the component holding the field
  int component = 0;  // index of that component on its node
  const FieldInfo* field = nullptr;
  uint32_t element = 0;  // list index, for lists of references and of calls
  // Null when the field holds the object itself; otherwise the component kind it wants.
  bool (*accepts)(const Component&) = nullptr;
  std::string wanted;  // that kind's name, for messages
};

// The state of reading one content file: where problems go and where references may appear.
class ReadContext {
 public:
  ReadContext(const ComponentRegistry& registry, AssetStore* store, std::string file,
              std::vector<ContentProblem>& problems);

  const ComponentRegistry& registry() const { return m_registry; }
  // Null when reading without a store (asset references are then refused).
  AssetStore* store() const { return m_store; }
  const std::string& file() const { return m_file; }

  // Records (and logs) a problem; Error returns false so readers can `return ctx.Error(...)`.
  bool Error(std::string_view pointer, std::string message);
  void Warning(std::string_view pointer, std::string message);
  int errorCount() const { return m_errors; }

  // Object references are allowed in a component's own fields and in lists that are such a
  // field; the template reader says which component and field is being read.
  void BeginComponentField(std::vector<PendingReference>* sink, int node, int component,
                           const FieldInfo* field);
  void EndComponentField();
  // False (and an error) where no reference may stand.
  bool AddReference(const std::string& path, const std::string& pointer,
                    bool (*accepts)(const Component&), std::string wanted);

  // Scopes for nested values: a list's elements and a record's fields.
  class Nesting {
   public:
    Nesting(ReadContext& ctx, bool list);
    ~Nesting();
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    void SetElement(uint32_t index) { m_ctx.m_element = index; }

   private:
    ReadContext& m_ctx;
    int m_depth;
    bool m_listAtTop;
    uint32_t m_element;
  };

 private:
  const ComponentRegistry& m_registry;
  AssetStore* m_store;
  std::string m_file;
  std::vector<ContentProblem>& m_problems;
  int m_errors = 0;
  std::vector<PendingReference>* m_sink = nullptr;
  int m_node = 0;
  int m_component = 0;
  const FieldInfo* m_field = nullptr;
  int m_depth = 0;
  bool m_listAtTop = false;
  uint32_t m_element = 0;
};

// The state of writing objects back as JSON.
class WriteContext {
 public:
  WriteContext(const ComponentRegistry& registry, const ProjectSettings* project)
      : m_registry(registry), m_project(project) {}
  virtual ~WriteContext() = default;

  const ComponentRegistry& registry() const { return m_registry; }
  const ProjectSettings* project() const { return m_project; }
  // The "Child/Path" of `object` within what is being written; false when it lies outside.
  virtual bool PathOf(const SceneObject& object, std::string& path) const = 0;

 private:
  const ComponentRegistry& m_registry;
  const ProjectSettings* m_project;
};

// A short description of a JSON value for messages: "a string", "3.5", "an object".
std::string DescribeJson(const Json& value);
// One JSON pointer token, escaped ("a/b" becomes "a~1b").
std::string PointerToken(std::string_view token);

}  // namespace engine
