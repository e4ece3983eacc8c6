#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/read_context.h"

namespace engine {

class Component;
class ComponentRegistry;
class Object;

// One authored field of a component or record type: reads it from JSON, writes it back,
// copies it from a prototype. `object` is the Component* of a component (as void*) or the
// record itself.
class FieldInfo {
 public:
  explicit FieldInfo(std::string name) : m_name(std::move(name)) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  const std::string& name() const { return m_name; }

  // False when the value is refused; every problem is reported to `ctx`.
  virtual bool Read(const Json& value, void* object, ReadContext& ctx,
                    const std::string& pointer) const = 0;
  virtual Json Write(const void* object, const WriteContext& ctx) const = 0;
  virtual void Copy(void* to, const void* from) const = 0;
  // Points a reference (or call) of this field at `target`, an object or component of a copy.
  virtual void Bind(void* /*object*/, uint32_t /*element*/, Object* /*target*/) const {}

 private:
  std::string m_name;
};

// A no-argument method content may call (button clicks, press hooks).
struct MethodInfo {
  std::string name;
  std::function<void(Component&)> invoke;
};

// A registered type: a component kind, a record (a value inside fields, such as a level's
// placement) or a data asset kind (a file under data/).
struct TypeInfo {
  enum class Kind { Component, Record, Data };

  TypeInfo(std::string typeName, Kind typeKind, std::type_index typeId)
      : name(std::move(typeName)), kind(typeKind), type(typeId) {}

  std::string name;
  Kind kind;
  std::type_index type;
  const TypeInfo* base = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> fields;  // this type's own, in registration order
  std::vector<MethodInfo> methods;                 // this type's own
  // Components: a new default instance (null for base types content cannot add), the frame
  // phases it takes part in, and whether a component is of this type or derives from it.
  std::unique_ptr<Component> (*create)() = nullptr;
  uint16_t phases = 0;
  bool (*isInstance)(const Component&) = nullptr;
  // Data assets: a new default instance.
  std::shared_ptr<void> (*createData)() = nullptr;
  std::vector<std::function<void(const void*, ReadContext&, const std::string&)>> validators;

  // Own fields first searched, then the base types'.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  bool IsA(const TypeInfo& other) const;
  // A new component with the authored fields of `prototype`, not yet on any object.
  std::unique_ptr<Component> Clone(const Component& prototype) const;
  // Every field, base types' first.
  template <class Visit>
  void ForEachField(Visit&& visit) const {
    if (base) base->ForEachField(visit);
    for (const auto& field : fields) visit(*field);
  }
};

// An enumeration readable by name or number.
struct EnumInfo {
  std::string name;
  std::type_index type;
  std::vector<std::pair<std::string, int64_t>> values;
  int64_t minimum;  // range of the underlying type
  int64_t maximum;
  // An open enumeration accepts unnamed numbers with a warning (code skips them); a closed one
  // refuses them.
  bool open = false;

  const std::string* NameOf(int64_t value) const;
  std::string NameList() const;  // "A, B, C"
};

const TypeInfo* FindTypeInfo(const ComponentRegistry& registry, std::type_index type);
const EnumInfo* FindEnumInfo(const ComponentRegistry& registry, std::type_index type);

// Reads one known field; ReadFields calls it in place of FieldInfo::Read when given, so that
// a reader can do its own work around each field.
using FieldReadHook = std::function<bool(const FieldInfo& field, const Json& value, void* object,
                                         ReadContext& ctx, const std::string& pointer)>;

// Reads the fields of a record (or component) of `type` from a JSON object into `object`;
// unknown keys are errors, missing ones keep their values. Runs the type's validators.
bool ReadFields(const TypeInfo& type, const Json& value, void* object, ReadContext& ctx,
                const std::string& pointer, std::string_view skipKey = {},
                const FieldReadHook& readField = {});
Json WriteFields(const TypeInfo& type, const void* object, const WriteContext& ctx);
void RunValidators(const TypeInfo& type, const void* object, ReadContext& ctx,
                   const std::string& pointer);

}  // namespace engine
