#include "engine/assets/component_registry.h"

#include <typeinfo>

#include "engine/assets/project_file.h"

namespace engine {
namespace {

// "a, b, c": the fields content may set, base types' first.
std::string FieldNames(const TypeInfo& type) {
  std::string names;
  type.ForEachField([&](const FieldInfo& field) {
    if (!names.empty()) names += ", ";
    names += field.name();
  });
  return names;
}

}  // namespace

// Searches the type itself, then each base in turn, so "enabled" is found through a type whose
// base is Behaviour.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const auto& field : t->fields) {
      if (field->name() == fieldName) return field.get();
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const auto& method : t->methods) {
      if (method.name == methodName) return &method;
    }
  }
  return nullptr;
}

// Compares addresses, not names: descriptions from two registries never match, even for one C++
// class. A type is also its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

std::unique_ptr<Component> TypeInfo::Clone(const Component& prototype) const {
  assert(create && "Only registered component types that content can add can be cloned");
  std::unique_ptr<Component> copy = create();
  // Fields turn the void pointer back into a Component before casting down to their owner, so both
  // pointers must be made from Component, not from the derived class.
  void* to = copy.get();
  const void* from = &prototype;
  for (const TypeInfo* t = this; t; t = t->base) {
    // Registered fields alone are copied; other state stays as create() left it.
    for (const auto& field : t->fields) field->Copy(to, from);
  }
  return copy;
}

// When names share a number the first in the list wins: with A = 1 and B = 1, the value 1 gives A.
// Null when no name has the number.
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [valueName, number] : values) {
    if (number == value) return &valueName;
  }
  return nullptr;
}

std::string EnumInfo::NameList() const {
  std::string list;
  for (const auto& entry : values) {
    if (!list.empty()) list += ", ";
    list += entry.first;
  }
  return list;
}

const TypeInfo* FindTypeInfo(const ComponentRegistry& registry, std::type_index type) {
  return registry.Find(type);
}

const EnumInfo* FindEnumInfo(const ComponentRegistry& registry, std::type_index type) {
  return registry.FindEnum(type);
}

// Keys missing from the JSON leave their fields as they were, and fields read before a failure
// keep their new values. The result tells only whether the fields were read: validators report
// through ctx and do not change it.
bool ReadFields(const TypeInfo& type, const Json& value, void* object, ReadContext& ctx,
                const std::string& pointer, std::string_view skipKey,
                const FieldReadHook& readField) {
  if (!value.is_object()) {
    return ctx.Error(pointer, "expected an object with the fields of " + type.name + ", got " +
                                  DescribeJson(value));
  }
  bool ok = true;
  for (const auto& [key, fieldValue] : value.items()) {
    if (key == skipKey || key == "//") continue;
    const std::string fieldPointer = pointer + "/" + PointerToken(key);
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      ok = ctx.Error(fieldPointer,
                     "unknown field '" + key + "' of " + type.name + " (" + FieldNames(type) + ")");
      continue;
    }
    const bool read = readField ? readField(*field, fieldValue, object, ctx, fieldPointer)
                                : field->Read(fieldValue, object, ctx, fieldPointer);
    if (!read) ok = false;
  }
  // Skipped after a failed field, so a check never judges an object whose JSON was only partly
  // accepted.
  if (ok) RunValidators(type, object, ctx, pointer);
  return ok;
}

void RunValidators(const TypeInfo& type, const void* object, ReadContext& ctx,
                   const std::string& pointer) {
  // Base checks first, so that a derived check can rely on them.
  if (type.base) RunValidators(*type.base, object, ctx, pointer);
  for (const auto& check : type.validators) check(object, ctx, pointer);
}

Json WriteFields(const TypeInfo& type, const void* object, const WriteContext& ctx) {
  // Starts as an object, so a type without fields writes {} and not null.
  Json out = Json::object();
  type.ForEachField([&](const FieldInfo& field) { out[field.name()] = field.Write(object, ctx); });
  return out;
}

ComponentRegistry::ComponentRegistry() {
  TypeInfo& component = Add("Component", TypeInfo::Kind::Component, typeid(Component));
  component.isInstance = [](const Component&) { return true; };
  TypeInfo& switchable = Add("Switchable", TypeInfo::Kind::Component, typeid(Switchable));
  switchable.base = &component;
  switchable.isInstance = &detail::AcceptsComponent<Switchable>;
  TypeBuilder<Switchable>(switchable)
      .Property<bool>(
          "enabled", [](const Switchable& b) { return b.enabled(); },
          [](Switchable& b, bool enabled) { b.SetEnabled(enabled); });
  detail::RegisterProjectFile(*this);
}

ComponentRegistry::~ComponentRegistry() = default;

TypeInfo& ComponentRegistry::Add(std::string name, TypeInfo::Kind kind, std::type_index type) {
  assert(!m_byName.contains(name) && "A type of this name is registered already");
  assert(!m_byType.contains(type) && "This C++ type is registered already");
  m_types.push_back(std::make_unique<TypeInfo>(std::move(name), kind, type));
  TypeInfo& added = *m_types.back();
  m_byName.emplace(added.name, &added);
  m_byType.emplace(type, &added);
  return added;
}

void ComponentRegistry::AddEnumInfo(EnumInfo info) {
  assert(!m_enumsByType.contains(info.type) && "Enumeration registered twice");
  m_enums.push_back(std::make_unique<EnumInfo>(std::move(info)));
  m_enumsByType.emplace(m_enums.back()->type, m_enums.back().get());
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
  auto it = m_enumsByType.find(type);
  return it == m_enumsByType.end() ? nullptr : it->second;
}

// Matches the exact dynamic class: an unregistered subclass of a registered component gives null.
const TypeInfo* ComponentRegistry::TypeOf(const Component& component) const {
  return Find(std::type_index(typeid(component)));
}

std::vector<const TypeInfo*> ComponentRegistry::types() const {
  std::vector<const TypeInfo*> all;
  all.reserve(m_types.size());
  for (const auto& type : m_types) all.push_back(type.get());
  return all;
}

}  // namespace engine
