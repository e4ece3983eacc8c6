#include "engine/assets/value_traits.h"

#include <charconv>

#include "engine/assets/component_registry.h"

namespace engine::detail {
namespace {

// Parses "#RRGGBB" or "#RRGGBBAA"; "#FF8000" gives 255, 128, 0 and the default alpha 255. On
// failure some bytes may already be written, so the caller must ignore them.
bool ParseHexColor(const std::string& text, uint8_t (&bytes)[4]) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  bytes[3] = 255;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i;
    auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
    // Checking the end pointer refuses pairs such as "1G", where parsing succeeds but stops after
    // one digit.
    if (error != std::errc{} || end != begin + 2) return false;
    bytes[i / 2] = static_cast<uint8_t>(value);
  }
  return true;
}

// Ends in mid-sentence because each caller adds the kind of number and range it accepts.
const char* kHexHint = "a colour as \"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 ";

}  // namespace

// Hands the number back through one of two outputs, with isUnsigned telling which, so that the
// full range of both 64-bit types fits. The unsigned branch compares with the maximum alone, so
// the minimum is expected to be 0 or less.
bool ReadWholeNumber(const Json& value, int64_t minimum, uint64_t maximum, int64_t& signedOut,
                     uint64_t& unsignedOut, bool& isUnsigned, ReadContext& ctx,
                     const std::string& pointer) {
  const std::string range = std::to_string(minimum) + " to " + std::to_string(maximum);
  if (!value.is_number_integer()) {
    return ctx.Error(pointer,
                     "expected a whole number from " + range + ", got " + DescribeJson(value));
  }
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > maximum) {
      return ctx.Error(pointer, std::to_string(number) + " is out of range (" + range + ")");
    }
    unsignedOut = number;
    isUnsigned = true;
    return true;
  }
  const int64_t number = value.get<int64_t>();
  // The sign is tested before the cast because -1 converted to uint64_t would become
  // 18446744073709551615 and fail the maximum check.
  if (number < minimum || (number > 0 && static_cast<uint64_t>(number) > maximum)) {
    return ctx.Error(pointer, std::to_string(number) + " is out of range (" + range + ")");
  }
  signedOut = number;
  isUnsigned = false;
  return true;
}

bool ReadReal(const Json& value, double maximum, double& out, ReadContext& ctx,
              const std::string& pointer) {
  if (!value.is_number())
    return ctx.Error(pointer, "expected a number, got " + DescribeJson(value));
  const double number = value.get<double>();
  // NaN compares false with any limit, so the finite test is needed beside the range test.
  if (!std::isfinite(number) || std::fabs(number) > maximum) {
    return ctx.Error(pointer, value.dump() + " is out of range");
  }
  out = number;
  return true;
}

// Accepts an exact, case-sensitive name or a number within the underlying type's range. The output
// is written just on success.
bool ReadEnum(const EnumInfo& info, const Json& value, int64_t& out, ReadContext& ctx,
              const std::string& pointer) {
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    for (const auto& [valueName, number] : info.values) {
      if (valueName == name) {
        out = number;
        return true;
      }
    }
    return ctx.Error(pointer,
                     "unknown " + info.name + " '" + name + "' (one of " + info.NameList() + ")");
  }
  if (!value.is_number_integer()) {
    return ctx.Error(pointer, "expected a " + info.name + " name (" + info.NameList() +
                                  ") or number, got " + DescribeJson(value));
  }
  int64_t number = 0;
  uint64_t unsignedNumber = 0;
  bool isUnsigned = false;
  if (!ReadWholeNumber(value, info.minimum, static_cast<uint64_t>(info.maximum), number,
                       unsignedNumber, isUnsigned, ctx, pointer)) {
    return false;
  }
  // This cannot overflow, since the number was checked against a maximum that is itself an
  // int64_t.
  if (isUnsigned) number = static_cast<int64_t>(unsignedNumber);
  if (!info.NameOf(number)) {
    const std::string message =
        std::to_string(number) + " is not a " + info.name + " (" + info.NameList() + ")";
    // A closed enumeration stops here; an open one warns and still stores the unnamed number.
    if (!info.open) return ctx.Error(pointer, message);
    ctx.Warning(pointer, message + "; it is loaded and skipped where it is used");
  }
  out = number;
  return true;
}

// A value without a name is written as its number, which ReadEnum takes back just for an open
// enumeration.
Json WriteEnum(const EnumInfo& info, int64_t value) {
  if (const std::string* name = info.NameOf(value)) return *name;
  return value;
}

// Null counts as success with isNull set and the name untouched, so callers must look at isNull
// before using the name. The object must hold exactly the one key; even a "//" comment beside it
// is refused.
bool ReadAssetName(const Json& value, const char* key, std::string& name, bool& isNull,
                   ReadContext& ctx, const std::string& pointer) {
  isNull = value.is_null();
  if (isNull) return true;
  if (value.is_object() && value.size() == 1 && value.contains(key) && value[key].is_string()) {
    name = value[key].get<std::string>();
    return true;
  }
  return ctx.Error(pointer, std::string("expected {\"") + key + "\": \"Name\"} or null, got " +
                                DescribeJson(value));
}

bool ReadObjectReference(const Json& value, std::string& path, bool& isNull, ReadContext& ctx,
                         const std::string& pointer) {
  return ReadAssetName(value, "ref", path, isNull, ctx, pointer);
}

Json WriteObjectReference(const SceneObject* target, const WriteContext& ctx) {
  std::string path;
  if (!target || !ctx.PathOf(*target, path)) return Json();
  return Json{{"ref", path}};
}

bool ReadColor(const Json& value, Color& out, ReadContext& ctx, const std::string& pointer) {
  if (value.is_string()) {
    uint8_t bytes[4];
    if (!ParseHexColor(value.get<std::string>(), bytes)) {
      return ctx.Error(pointer,
                       std::string("expected ") + kHexHint + "numbers, got " + DescribeJson(value));
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
    return true;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    return ctx.Error(pointer, std::string("expected ") + kHexHint + "numbers from 0 to 1, got " +
                                  DescribeJson(value));
  }
  // Alpha starts at 1, so a list of three channels is opaque.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < value.size(); ++i) {
    double number = 0.0;
    if (!ReadReal(value[i], 1e6, number, ctx, pointer + "/" + std::to_string(i))) return false;
    channels[i] = static_cast<float>(number);
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// Works on bytes throughout, so [255, 128, 0] and "#FF8000" give the same colour, with alpha 255
// when it is left out.
bool ReadColor32(const Json& value, Color32& out, ReadContext& ctx, const std::string& pointer) {
  uint8_t bytes[4] = {0, 0, 0, 255};
  if (value.is_string()) {
    if (!ParseHexColor(value.get<std::string>(), bytes)) {
      return ctx.Error(pointer, std::string("expected ") + kHexHint + "whole numbers, got " +
                                    DescribeJson(value));
    }
  } else {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
      return ctx.Error(pointer, std::string("expected ") + kHexHint +
                                    "whole numbers from 0 to 255, got " + DescribeJson(value));
    }
    for (size_t i = 0; i < value.size(); ++i) {
      int64_t number = 0;
      uint64_t unsignedNumber = 0;
      bool isUnsigned = false;
      if (!ReadWholeNumber(value[i], 0, 255, number, unsignedNumber, isUnsigned, ctx,
                           pointer + "/" + std::to_string(i))) {
        return false;
      }
      // Picks whichever output ReadWholeNumber filled; both are already within 0 to 255, so the
      // narrowing loses nothing.
      bytes[i] = static_cast<uint8_t>(isUnsigned ? unsignedNumber : static_cast<uint64_t>(number));
    }
  }
  out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// Replaces the event's calls rather than adding to them, and null leaves the list empty. A bad
// call is reported and skipped while the others are kept, so the event may be partly filled when
// this returns false.
bool ReadActionEvent(const Json& value, ActionEvent& out, ReadContext& ctx,
                     const std::string& pointer) {
  out.persistentCalls().clear();
  if (value.is_null()) return true;
  if (!value.is_array()) {
    return ctx.Error(pointer,
                     "expected a list of calls [{\"call\": \"Type.Method\", \"ref\": "
                     "\"Child/Path\"}], got " +
                         DescribeJson(value));
  }
  ReadContext::Nesting nesting(ctx, true);
  bool ok = true;
  for (size_t i = 0; i < value.size(); ++i) {
    const Json& call = value[i];
    const std::string callPointer = pointer + "/" + std::to_string(i);
    if (!call.is_object() || !call.contains("call") || !call["call"].is_string() ||
        !call.contains("ref") || !call["ref"].is_string()) {
      ok = ctx.Error(callPointer,
                     "expected a call {\"call\": \"Type.Method\", \"ref\": "
                     "\"Child/Path\"}, got " +
                         DescribeJson(call));
      continue;
    }
    bool keysOk = true;
    for (const auto& [key, unused] : call.items()) {
      if (key != "call" && key != "ref" && key != "//") {
        keysOk = ctx.Error(callPointer + "/" + PointerToken(key),
                           "unknown key '" + key + "' in a call (call, ref)");
      }
    }
    if (!keysOk) {
      ok = false;
      continue;
    }
    const std::string text = call["call"].get<std::string>();
    // Splitting at the last dot lets the type name contain dots: "A.B.Press" gives type "A.B" and
    // method "Press". Texts such as ".Press" and "Button." are refused.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
      ok = ctx.Error(callPointer + "/call", "expected \"Type.Method\", got \"" + text + "\"");
      continue;
    }
    const std::string typeName = text.substr(0, dot);
    const std::string methodName = text.substr(dot + 1);
    const TypeInfo* type = ctx.registry().Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Component) {
      ok = ctx.Error(callPointer + "/call", "unknown component type '" + typeName + "'");
      continue;
    }
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) {
      ok = ctx.Error(callPointer + "/call",
                     typeName + " has no method '" + methodName + "' that content may call");
      continue;
    }
    // The element is the call's position in the stored list, not in the JSON. If entry 0 was
    // refused, entry 1 becomes element 0. It has to be set before the reference is added.
    nesting.SetElement(static_cast<uint32_t>(out.persistentCalls().size()));
    if (!ctx.AddReference(call["ref"].get<std::string>(), callPointer + "/ref", type->isInstance,
                          type->name)) {
      ok = false;
      continue;
    }
    // The call is stored without a target, which is bound later through the element number. Adding
    // it after the reference succeeds keeps refused calls from taking up an index.
    out.persistentCalls().push_back({{}, type, method});
  }
  return ok;
}

Json WriteActionEvent(const ActionEvent& event, const WriteContext& ctx) {
  Json calls = Json::array();
  for (const PersistentCall& call : event.persistentCalls()) {
    Component* target = call.target.Get();
    std::string path;
    if (!target || !call.type || !call.method || !ctx.PathOf(target->object(), path)) continue;
    calls.push_back({{"call", call.type->name + "." + call.method->name}, {"ref", path}});
  }
  return calls;
}

// An unregistered type gets a generic phrase, so the result can be used in a message without a
// null check.
std::string TypeNameFor(const ComponentRegistry& registry, std::type_index type) {
  const TypeInfo* info = registry.Find(type);
  return info ? info->name : std::string("component of the wanted kind");
}

}  // namespace engine::detail
