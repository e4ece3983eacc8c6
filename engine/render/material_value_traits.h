#pragma once

#include "engine/assets/value_traits.h"
#include "engine/render/material.h"

// How a Material reads from content and writes back: {"main": "_Color", "colors": {...},
// "emission": ...}. Include it wherever a Material field is registered.
namespace engine {

namespace detail {
bool ReadMaterial(const Json& value, Material& out, ReadContext& ctx, const std::string& pointer);
Json WriteMaterial(const Material& material);
}  // namespace detail

template <>
struct ValueTraits<Material> {
  static bool Read(const Json& value, Material& out, ReadContext& ctx, const std::string& pointer) {
    return detail::ReadMaterial(value, out, ctx, pointer);
  }
  static Json Write(const Material& value, const WriteContext&) {
    return detail::WriteMaterial(value);
  }
};

}  // namespace engine
