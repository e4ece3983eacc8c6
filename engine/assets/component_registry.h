#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/type_info.h"
#include "engine/assets/value_traits.h"
#include "engine/scene/component.h"

namespace engine {

struct ProjectSettings;

namespace detail {

template <class T>
T* FieldOwner(void* object) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(static_cast<Component*>(object));
  } else {
    return static_cast<T*>(object);
  }
}

template <class T>
const T* FieldOwner(const void* object) {
  return FieldOwner<T>(const_cast<void*>(object));
}

template <class T, class V>
concept BindableValue = requires(V& value, Object* target) {
  ValueTraits<V>::Bind(value, uint32_t{0}, target);
};

// A field stored in a data member of T (or of a base of T).
template <class T, class C, class V>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, V C::*member) : FieldInfo(std::move(name)), m_member(member) {}

  bool Read(const Json& value, void* object, ReadContext& ctx,
            const std::string& pointer) const override {
    C& owner = *FieldOwner<T>(object);
    return ValueTraits<V>::Read(value, owner.*m_member, ctx, pointer);
  }
  Json Write(const void* object, const WriteContext& ctx) const override {
    const C& owner = *FieldOwner<T>(object);
    return ValueTraits<V>::Write(owner.*m_member, ctx);
  }
  void Copy(void* to, const void* from) const override {
    C& target = *FieldOwner<T>(to);
    const C& source = *FieldOwner<T>(from);
    target.*m_member = source.*m_member;
  }
  void Bind(void* object, uint32_t element, Object* target) const override {
    if constexpr (BindableValue<T, V>) {
      C& owner = *FieldOwner<T>(object);
      ValueTraits<V>::Bind(owner.*m_member, element, target);
    }
  }

 private:
  V C::*m_member;
};

// A field behind a getter and a setter (a clamped value, an enabled flag).
template <class T, class V>
class PropertyField final : public FieldInfo {
 public:
  using Getter = V (*)(const T&);
  using Setter = void (*)(T&, V);
  using Check = const char* (*)(const V&);
  PropertyField(std::string name, Getter get, Setter set, Check check)
      : FieldInfo(std::move(name)), m_get(get), m_set(set), m_check(check) {}

  bool Read(const Json& value, void* object, ReadContext& ctx,
            const std::string& pointer) const override {
    T& owner = *FieldOwner<T>(object);
    V current = m_get(owner);
    if (!ValueTraits<V>::Read(value, current, ctx, pointer)) return false;
    if (const char* problem = m_check ? m_check(current) : nullptr)
      return ctx.Error(pointer, problem);
    m_set(owner, std::move(current));
    return true;
  }
  Json Write(const void* object, const WriteContext& ctx) const override {
    return ValueTraits<V>::Write(m_get(*FieldOwner<T>(object)), ctx);
  }
  void Copy(void* to, const void* from) const override {
    m_set(*FieldOwner<T>(to), m_get(*FieldOwner<T>(from)));
  }

 private:
  Getter m_get;
  Setter m_set;
  Check m_check;
};

}  // namespace detail

// Adds fields, methods and checks to one registered type.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& type) : m_type(type) {}

  // An authored field held in a data member of T or of one of its bases.
  template <class C, class V>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, V C::*member) {
    AssertNewField(name);
    m_type.fields.push_back(
        std::make_unique<detail::MemberField<T, C, V>>(std::move(name), member));
    return *this;
  }
  // An authored field read and written through functions (captureless lambdas convert).
  // `check`, when given, refuses a value read from content with the message it returns (null
  // for a good value) before the setter sees it.
  template <class V>
  TypeBuilder& Property(std::string name, V (*get)(const T&), void (*set)(T&, V),
                        const char* (*check)(const V&) = nullptr) {
    AssertNewField(name);
    m_type.fields.push_back(
        std::make_unique<detail::PropertyField<T, V>>(std::move(name), get, set, check));
    return *this;
  }
  // A no-argument method content may call on a component of this type.
  template <class C>
  requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, T> TypeBuilder& Method(
      std::string name, void (C::*method)()) {
    assert(!m_type.FindMethod(name) && "Method registered twice");
    m_type.methods.push_back(
        {std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  // A check run after the value is read; it reports problems against `pointer` (the value's
  // own JSON pointer) through the context.
  TypeBuilder& Validate(std::function<void(const T&, ReadContext&, const std::string&)> check) {
    m_type.validators.push_back(
        [check = std::move(check)](const void* object, ReadContext& ctx, const std::string& ptr) {
          check(*detail::FieldOwner<T>(object), ctx, ptr);
        });
    return *this;
  }

  const TypeInfo& type() const { return m_type; }

 private:
  void AssertNewField(const std::string& name) const {
    assert(!m_type.FindField(name) && "Field registered twice (or shadows a base field)");
    (void)name;
  }

  TypeInfo& m_type;
};

// Every type content can name: components, records, data assets and enumerations, each with
// its authored fields and callable methods. The same registry reads JSON, writes it back and
// validates. One registry serves a whole program; tests may make their own.
class ComponentRegistry {
 public:
  // Registers the base types Component and Switchable ("enabled").
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // A component content can add (an abstract or otherwise non-default-constructible T is
  // registered as a base type content cannot add). `Base` must be registered already.
  template <class T, class Base = std::conditional_t<std::is_base_of_v<Switchable, T>, Switchable,
                                                     engine::Component>>
  TypeBuilder<T> AddComponentType(std::string name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<engine::Component, Base>);
    TypeInfo& type = Add(std::move(name), TypeInfo::Kind::Component, typeid(T));
    type.base = Find(typeid(Base));
    assert(type.base && "Register the base type first");
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      if constexpr (!std::is_same_v<T, engine::Component> && !std::is_same_v<T, Switchable>) {
        type.create = []() -> std::unique_ptr<engine::Component> { return std::make_unique<T>(); };
        type.phases = engine::detail::PhasesOf<T>();
      }
    }
    type.isInstance = &detail::AcceptsComponent<T>;
    return TypeBuilder<T>(type);
  }
  // A plain value type used inside fields (a list element, a nested object).
  template <class T>
  TypeBuilder<T> AddRecordType(std::string name) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
    return TypeBuilder<T>(Add(std::move(name), TypeInfo::Kind::Record, typeid(T)));
  }
  // A data asset kind: files under data/ whose "type" names it.
  template <class T>
  TypeBuilder<T> AddDataType(std::string name) {
    TypeInfo& type = Add(std::move(name), TypeInfo::Kind::Data, typeid(T));
    type.createData = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return TypeBuilder<T>(type);
  }
  // An enumeration readable by name or number; see EnumInfo::open.
  template <class E>
  void AddEnum(std::string name, std::vector<std::pair<std::string, E>> values, bool open = false) {
    static_assert(std::is_enum_v<E>);
    using U = std::underlying_type_t<E>;
    EnumInfo info{std::move(name),
                  typeid(E),
                  {},
                  static_cast<int64_t>(std::numeric_limits<U>::min()),
                  static_cast<int64_t>(std::numeric_limits<U>::max()),
                  open};
    for (auto& [valueName, value] : values) {
      info.values.emplace_back(std::move(valueName), static_cast<int64_t>(value));
    }
    AddEnumInfo(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(typeid(T));
  }
  const EnumInfo* FindEnum(std::type_index type) const;
  // The registered type of a component's own class, or null.
  const TypeInfo* TypeOf(const engine::Component& component) const;
  std::vector<const TypeInfo*> types() const;

  // Checks of project-wide rules (named layers a game relies on), run when project.json loads.
  using ProjectCheck = std::function<void(const ProjectSettings&, ReadContext&)>;
  void AddProjectCheck(ProjectCheck check) { m_projectChecks.push_back(std::move(check)); }
  const std::vector<ProjectCheck>& projectChecks() const { return m_projectChecks; }

 private:
  TypeInfo& Add(std::string name, TypeInfo::Kind kind, std::type_index type);
  void AddEnumInfo(EnumInfo info);

  std::vector<std::unique_ptr<TypeInfo>> m_types;
  std::map<std::string, TypeInfo*, std::less<>> m_byName;
  std::unordered_map<std::type_index, TypeInfo*> m_byType;
  std::vector<std::unique_ptr<EnumInfo>> m_enums;
  std::unordered_map<std::type_index, EnumInfo*> m_enumsByType;
  std::vector<ProjectCheck> m_projectChecks;
};

}  // namespace engine
