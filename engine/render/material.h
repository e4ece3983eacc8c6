#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/color.h"

namespace engine {

// The surface of one renderer: a few named colour properties ("_Color", "_SColor", ...), one of
// which is the main colour, and an emission colour. Every renderer holds its own instance, so a
// colour set on one cube never shows on its neighbours.
class Material {
 public:
  using PropertyId = uint16_t;
  static constexpr int kMaxColorProperties = 4;

  // The id of a property name, the same for the whole process.
  static PropertyId PropertyToID(std::string_view name);
  static const std::string& PropertyName(PropertyId id);

  // One property, "_Color", white, which is also the main colour.
  Material();
  Material(const Material&) = default;
  // Takes the other's colours as one more change of this material: its version rises rather
  // than take the other's, which may be the very number a drawing side last saw.
  Material& operator=(const Material& other);

  PropertyId mainColorProperty() const { return m_main; }
  // Makes `id` the main colour; adds it (white) when the material does not have it.
  void SetMainColorProperty(PropertyId id);

  // The main colour property.
  Color color() const { return GetColor(m_main); }
  void SetColor(const Color& color) { SetColor(m_main, color); }

  bool HasColor(PropertyId id) const { return Find(id) >= 0; }
  bool HasColor(std::string_view name) const { return HasColor(PropertyToID(name)); }
  // Transparent black when the material has no such property.
  Color GetColor(PropertyId id) const;
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  // Adds the property when absent; a material holds at most kMaxColorProperties.
  void SetColor(PropertyId id, const Color& color);
  void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
  // Leaves only the main property (keeping its colour).
  void ClearOtherColors();

  int colorCount() const { return m_count; }
  PropertyId colorIdAt(int index) const { return m_properties[static_cast<size_t>(index)].id; }
  Color colorAt(int index) const { return m_properties[static_cast<size_t>(index)].value; }

  Color emission() const { return m_emission; }
  void SetEmission(const Color& emission);

  // Rises with every change, so that a drawing side can skip materials that did not change.
  uint32_t version() const { return m_version; }

  // Same properties, in any order, same main colour and emission.
  friend bool operator==(const Material& a, const Material& b);

 private:
  struct Property {
    PropertyId id = 0;
    Color value;
  };
  int Find(PropertyId id) const;

  std::array<Property, kMaxColorProperties> m_properties;
  Color m_emission = Color::Black();
  uint32_t m_version = 0;
  PropertyId m_main = 0;
  uint8_t m_count = 0;
};

}  // namespace engine
