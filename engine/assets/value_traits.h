#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/action_event.h"
#include "engine/assets/asset_references.h"
#include "engine/assets/read_context.h"
#include "engine/assets/type_info.h"
#include "engine/base/color.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

// How each kind of field value reads from JSON, writes back and binds references. Every
// specialisation offers Read (false, with the problem reported, when refused) and Write;
// those holding object references also offer Bind.
namespace engine {

// Enable lets a partial specialisation apply under a condition such as is_integral_v. Users write
// ValueTraits<T> and leave it at void; a specialisation whose condition fails drops out of the
// choice.
template <class T, class Enable = void>
struct ValueTraits;

namespace detail {

bool ReadColor(const Json& value, Color& out, ReadContext& ctx, const std::string& pointer);
bool ReadColor32(const Json& value, Color32& out, ReadContext& ctx, const std::string& pointer);
bool ReadWholeNumber(const Json& value, int64_t minimum, uint64_t maximum, int64_t& signedOut,
                     uint64_t& unsignedOut, bool& isUnsigned, ReadContext& ctx,
                     const std::string& pointer);
bool ReadReal(const Json& value, double maximum, double& out, ReadContext& ctx,
              const std::string& pointer);
bool ReadEnum(const EnumInfo& info, const Json& value, int64_t& out, ReadContext& ctx,
              const std::string& pointer);
Json WriteEnum(const EnumInfo& info, int64_t value);
// The "name" of {"key": "name"}; false (with an error) for anything else but null.
bool ReadAssetName(const Json& value, const char* key, std::string& name, bool& isNull,
                   ReadContext& ctx, const std::string& pointer);
bool ReadObjectReference(const Json& value, std::string& path, bool& isNull, ReadContext& ctx,
                         const std::string& pointer);
Json WriteObjectReference(const SceneObject* target, const WriteContext& ctx);
bool ReadActionEvent(const Json& value, ActionEvent& out, ReadContext& ctx,
                     const std::string& pointer);
Json WriteActionEvent(const ActionEvent& event, const WriteContext& ctx);
std::string TypeNameFor(const ComponentRegistry& registry, std::type_index type);

// The dynamic_cast also accepts classes derived from T. Each T yields its own plain function,
// whose address Ref's Read passes to AddReference as the check on the component.
template <class T>
bool AcceptsComponent(const Component& component) {
  return dynamic_cast<const T*>(&component) != nullptr;
}

}  // namespace detail

// Enumerations (by name or number) and registered record types (JSON objects).
template <class T, class Enable>
struct ValueTraits {
  // Stops compilation for a type that no specialisation covers, such as a raw pointer. A class
  // that is merely unregistered does compile, and is refused when Read runs.
  static_assert(std::is_enum_v<T> || std::is_class_v<T>, "No ValueTraits for this field type");

  static bool Read(const Json& value, T& out, ReadContext& ctx, const std::string& pointer) {
    if constexpr (std::is_enum_v<T>) {
      const EnumInfo* info = FindEnumInfo(ctx.registry(), typeid(T));
      if (!info) return ctx.Error(pointer, "enumeration type is not registered");
      // ReadEnum fills a local first, so a refused value leaves the field as it was.
      int64_t number = 0;
      if (!detail::ReadEnum(*info, value, number, ctx, pointer)) return false;
      out = static_cast<T>(number);
      return true;
    } else {
      const TypeInfo* type = FindTypeInfo(ctx.registry(), typeid(T));
      if (!type) return ctx.Error(pointer, "record type is not registered");
      // Must stay alive until ReadFields returns, so that the record's fields are read inside this
      // level. The flag is false for records and maps and true for vectors, which go on to call
      // SetElement.
      ReadContext::Nesting nesting(ctx, false);
      return ReadFields(*type, value, &out, ctx, pointer);
    }
  }

  static Json Write(const T& value, const WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      // Write has no way to report a problem, so an unregistered enumeration falls back to its
      // number and an unregistered record to an empty object.
      const EnumInfo* info = FindEnumInfo(ctx.registry(), typeid(T));
      return info ? detail::WriteEnum(*info, static_cast<int64_t>(value))
                  : Json(static_cast<int64_t>(value));
    } else {
      const TypeInfo* type = FindTypeInfo(ctx.registry(), typeid(T));
      return type ? WriteFields(*type, &value, ctx) : Json::object();
    }
  }
};

template <>
struct ValueTraits<bool> {
  static bool Read(const Json& value, bool& out, ReadContext& ctx, const std::string& pointer) {
    // No conversion from other kinds: 0, 1 and "true" are all refused.
    if (!value.is_boolean()) {
      return ctx.Error(pointer, "expected true or false, got " + DescribeJson(value));
    }
    out = value.get<bool>();
    return true;
  }
  static Json Write(const bool& value, const WriteContext&) { return value; }
};

// bool counts as integral in C++, but it has its own specialisation that takes only true and
// false.
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& value, T& out, ReadContext& ctx, const std::string& pointer) {
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    bool isUnsigned = false;
    // The limits of T travel with the value: 0 and 255 for uint8_t, -128 and 127 for int8_t. Both
    // casts are exact for types of up to 64 bits, since each minimum fits int64_t and each maximum
    // fits uint64_t.
    if (!detail::ReadWholeNumber(value, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                 static_cast<uint64_t>(std::numeric_limits<T>::max()), signedValue,
                                 unsignedValue, isUnsigned, ctx, pointer)) {
      return false;
    }
    // The narrowing cast keeps the value only because ReadWholeNumber was given T's limits;
    // without that check, 256 would become 0 in a uint8_t.
    out = isUnsigned ? static_cast<T>(unsignedValue) : static_cast<T>(signedValue);
    return true;
  }
  static Json Write(const T& value, const WriteContext&) { return value; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& value, T& out, ReadContext& ctx, const std::string& pointer) {
    double number = 0.0;
    // The number is read as a double whatever T is, so T's maximum goes along as the bound.
    // Converting a double such as 1e39 to float, which ends near 3.4e38, would be undefined.
    if (!detail::ReadReal(value, std::numeric_limits<T>::max(), number, ctx, pointer)) {
      return false;
    }
    out = static_cast<T>(number);
    return true;
  }
  static Json Write(const T& value, const WriteContext&) { return value; }
};

template <>
struct ValueTraits<std::string> {
  static bool Read(const Json& value, std::string& out, ReadContext& ctx,
                   const std::string& pointer) {
    if (!value.is_string())
      return ctx.Error(pointer, "expected a text, got " + DescribeJson(value));
    out = value.get<std::string>();
    return true;
  }
  static Json Write(const std::string& value, const WriteContext&) { return value; }
};

// glm vectors as lists of numbers: [x, y] or [x, y, z].
template <glm::length_t L, class T, glm::qualifier Q>
struct ValueTraits<glm::vec<L, T, Q>> {
  static bool Read(const Json& value, glm::vec<L, T, Q>& out, ReadContext& ctx,
                   const std::string& pointer) {
    // The length must match exactly: a vec3 refuses both two and four numbers.
    if (!value.is_array() || value.size() != static_cast<size_t>(L)) {
      return ctx.Error(pointer, "expected a list of " + std::to_string(L) + " numbers, got " +
                                    DescribeJson(value));
    }
    // Components gather in a local, so the field changes only when all of them are good. For a
    // vec3, [1, "x", 3] is refused at "/1", the third number is not looked at, and the field keeps
    // its old value.
    glm::vec<L, T, Q> result;
    for (glm::length_t i = 0; i < L; ++i) {
      if (!ValueTraits<T>::Read(value[static_cast<size_t>(i)], result[i], ctx,
                                pointer + "/" + std::to_string(i))) {
        return false;
      }
    }
    out = result;
    return true;
  }
  static Json Write(const glm::vec<L, T, Q>& value, const WriteContext&) {
    Json list = Json::array();
    for (glm::length_t i = 0; i < L; ++i) list.push_back(value[i]);
    return list;
  }
};

// [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct ValueTraits<Color> {
  static bool Read(const Json& value, Color& out, ReadContext& ctx, const std::string& pointer) {
    return detail::ReadColor(value, out, ctx, pointer);
  }
  static Json Write(const Color& c, const WriteContext&) {
    // Alpha is written even when it is 1, and a colour read from "#RRGGBB" text comes back as a
    // list of four numbers.
    return Json::array({c.r, c.g, c.b, c.a});
  }
};

// [r, g, b] or [r, g, b, a] with channels from 0 to 255, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct ValueTraits<Color32> {
  static bool Read(const Json& value, Color32& out, ReadContext& ctx, const std::string& pointer) {
    return detail::ReadColor32(value, out, ctx, pointer);
  }
  static Json Write(const Color32& c, const WriteContext&) {
    // Channels go out as whole numbers from 0 to 255, the scale that Read expects for this type,
    // not the 0 to 1 of Color.
    return Json::array({c.r, c.g, c.b, c.a});
  }
};

template <class T>
struct ValueTraits<std::vector<T>> {
  static bool Read(const Json& value, std::vector<T>& out, ReadContext& ctx,
                   const std::string& pointer) {
    if (!value.is_array()) return ctx.Error(pointer, "expected a list, got " + DescribeJson(value));
    // Sized up front so that every element keeps its index even when another is refused. [1, "x",
    // 3] read into a vector of int stores {1, 0, 3} and returns false. The loop carries on after a
    // failure so that one pass reports all bad elements.
    std::vector<T> result(value.size());
    ReadContext::Nesting nesting(ctx, true);
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
      // Has to come before the element is read: AddReference takes no index, while Bind needs one
      // to find the element again, so the context must already know the position.
      nesting.SetElement(static_cast<uint32_t>(i));
      // Reading into a local drops a half-read element instead of leaving it in the list. It also
      // lets this work for std::vector<bool>, whose elements cannot bind to a bool reference.
      T element{};
      if (ValueTraits<T>::Read(value[i], element, ctx, pointer + "/" + std::to_string(i))) {
        result[i] = std::move(element);
      } else {
        ok = false;
      }
    }
    // Replaces the field even when some elements failed; only a value that is not a list leaves it
    // untouched.
    out = std::move(result);
    return ok;
  }
  static Json Write(const std::vector<T>& value, const WriteContext& ctx) {
    Json list = Json::array();
    for (const T& element : value) list.push_back(ValueTraits<T>::Write(element, ctx));
    return list;
  }
  static void Bind(std::vector<T>& value, uint32_t element, Object* target) {
    // Compiles to nothing for element types without a Bind, such as numbers or texts. The index is
    // used up at this level, so the element's own Bind receives 0, and an index past the end is
    // ignored.
    if constexpr (requires(T & t) { ValueTraits<T>::Bind(t, 0u, target); }) {
      if (element < value.size()) ValueTraits<T>::Bind(value[element], 0, target);
    }
  }
};

// {"name": value, ...}: values by name, in name order.
template <class T>
struct ValueTraits<std::map<std::string, T>> {
  static bool Read(const Json& value, std::map<std::string, T>& out, ReadContext& ctx,
                   const std::string& pointer) {
    if (!value.is_object())
      return ctx.Error(pointer, "expected an object of named values, got " + DescribeJson(value));
    std::map<std::string, T> result;
    ReadContext::Nesting nesting(ctx, false);
    bool ok = true;
    for (const auto& [name, element] : value.items()) {
      // The key "//" holds a note for people reading the JSON, not a value, so it is skipped
      // before T's Read could refuse it.
      if (name == "//") continue;
      T read{};
      // Names are free text and may contain "/", which separates pointer segments, so they pass
      // through PointerToken first; list indexes need no such step.
      if (ValueTraits<T>::Read(element, read, ctx, pointer + "/" + PointerToken(name))) {
        result.emplace(name, std::move(read));
      } else {
        // A refused entry is left out rather than stored as a default: {"a": 1, "b": "x"} read as
        // int values gives only "a" and returns false.
        ok = false;
      }
    }
    out = std::move(result);
    return ok;
  }
  static Json Write(const std::map<std::string, T>& value, const WriteContext& ctx) {
    Json object = Json::object();
    for (const auto& [name, element] : value) object[name] = ValueTraits<T>::Write(element, ctx);
    return object;
  }
};

// {"ref": "Child/Path"}: an object of the same file, or the T on it; null for none.
template <class T>
struct ValueTraits<Ref<T>> {
  static bool Read(const Json& value, Ref<T>& out, ReadContext& ctx, const std::string& pointer) {
    std::string path;
    bool isNull = false;
    if (!detail::ReadObjectReference(value, path, isNull, ctx, pointer)) return false;
    out.Reset();
    if (isNull) return true;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return ctx.AddReference(path, pointer, nullptr, "SceneObject");
    } else {
      return ctx.AddReference(path, pointer, &detail::AcceptsComponent<T>,
                              detail::TypeNameFor(ctx.registry(), typeid(T)));
    }
  }
  static Json Write(const Ref<T>& value, const WriteContext& ctx) {
    T* target = value.Get();
    if constexpr (std::is_same_v<T, SceneObject>) {
      return detail::WriteObjectReference(target, ctx);
    } else {
      return detail::WriteObjectReference(target ? &target->object() : nullptr, ctx);
    }
  }
  static void Bind(Ref<T>& value, uint32_t, Object* target) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      value = Ref<T>(static_cast<SceneObject*>(target));
    } else {
      value = Ref<T>(dynamic_cast<T*>(static_cast<Component*>(target)));
    }
  }
};

// A list of calls: [{"call": "Type.Method", "ref": "Child/Path"}, ...].
template <>
struct ValueTraits<ActionEvent> {
  static bool Read(const Json& value, ActionEvent& out, ReadContext& ctx,
                   const std::string& pointer) {
    return detail::ReadActionEvent(value, out, ctx, pointer);
  }
  static Json Write(const ActionEvent& value, const WriteContext& ctx) {
    return detail::WriteActionEvent(value, ctx);
  }
  // Here element is the position of the call in the list. The target must be a Component, as the
  // cast is unchecked, and an index past the end does nothing.
  static void Bind(ActionEvent& value, uint32_t element, Object* target) {
    auto& calls = value.persistentCalls();
    if (element < calls.size())
      calls[element].target = Ref<Component>(static_cast<Component*>(target));
  }
};

namespace detail {

// {"KEY": "Name"}: a named asset, loaded once and shared; null for none.
template <class Ptr, const char* kKey,
          Ptr (*Reference)(ReadContext&, std::string_view, const std::string&)>
struct AssetReferenceTraits {
  static bool Read(const Json& value, Ptr& out, ReadContext& ctx, const std::string& pointer) {
    std::string name;
    bool isNull = false;
    if (!ReadAssetName(value, kKey, name, isNull, ctx, pointer)) return false;
    // A null pointer can mean "none" or a failed lookup, so the return value tells them apart:
    // JSON null gives true, a null from Reference gives false.
    out = isNull ? nullptr : Reference(ctx, name, pointer);
    return isNull || out != nullptr;
  }
  static Json Write(const Ptr& value, const WriteContext&) {
    // An empty pointer becomes JSON null, which Read turns back into an empty pointer.
    return value ? Json{{kKey, value->name()}} : Json();
  }
};

// Named arrays are needed because a string literal cannot be a template argument. Being inline,
// each has one address in the whole program, so the traits built on it are the same type in every
// source file.
inline constexpr char kTemplateKey[] = "template";
inline constexpr char kSpriteKey[] = "sprite";
inline constexpr char kPictureKey[] = "picture";

}  // namespace detail

// These three inherit Read and Write whole; only the pointer type, the JSON key and the lookup
// function differ.
template <>
struct ValueTraits<TemplatePtr>
    : detail::AssetReferenceTraits<TemplatePtr, detail::kTemplateKey, &ReferenceTemplate> {};
template <>
struct ValueTraits<SpritePtr>
    : detail::AssetReferenceTraits<SpritePtr, detail::kSpriteKey, &ReferenceSprite> {};
template <>
struct ValueTraits<PicturePtr>
    : detail::AssetReferenceTraits<PicturePtr, detail::kPictureKey, &ReferencePicture> {};

// {"data": "Name"}: a data asset of type T, shared with every other holder.
template <class T>
struct ValueTraits<std::shared_ptr<const T>> {
  static bool Read(const Json& value, std::shared_ptr<const T>& out, ReadContext& ctx,
                   const std::string& pointer) {
    std::string name;
    bool isNull = false;
    if (!detail::ReadAssetName(value, "data", name, isNull, ctx, pointer)) return false;
    // static_pointer_cast checks nothing, so it relies on ReferenceData honouring the typeid(T) it
    // is given. The cast pointer shares ownership with the one returned.
    out = isNull ? nullptr
                 : std::static_pointer_cast<const T>(ReferenceData(ctx, name, pointer, typeid(T)));
    return isNull || out != nullptr;
  }
  static Json Write(const std::shared_ptr<const T>& value, const WriteContext&) {
    // The name is found from the object's address, so T does not need a name() of its own.
    return value ? Json{{"data", DataNameOf(value.get())}} : Json();
  }
};

}  // namespace engine
