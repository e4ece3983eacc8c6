/*
 * Maps property names to small ids shared by all materials, and keeps each material's colours in a
 * fixed array searched by id. Changes raise m_version, which lets InstanceStore spot them by
 * comparing numbers instead of colours.
 */
#include "engine/render/material.h"

#include <cassert>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct PropertyNames {
  std::vector<std::string> names;
  std::unordered_map<std::string, Material::PropertyId> ids;
};

PropertyNames& propertyNames() {
  static PropertyNames table;
  return table;
}

}  // namespace

Material::PropertyId Material::PropertyToID(std::string_view name) {
  PropertyNames& table = propertyNames();
  std::string key(name);
  if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
  assert(table.names.size() < 0xffff && "Too many material property names");
  // An id is the name's index in `names`, so entries must never be removed or reordered.
  const auto id = static_cast<PropertyId>(table.names.size());
  table.names.push_back(key);
  table.ids.emplace(std::move(key), id);
  return id;
}

const std::string& Material::PropertyName(PropertyId id) {
  const PropertyNames& table = propertyNames();
  assert(id < table.names.size() && "Unknown material property id");
  return table.names[id];
}

Material::Material() {
  m_main = PropertyToID("_Color");
  m_properties[0] = {m_main, Color::White()};
  m_count = 1;
}

int Material::Find(PropertyId id) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_properties[static_cast<size_t>(i)].id == id) return i;
  }
  return -1;
}

void Material::SetMainColorProperty(PropertyId id) {
  if (!HasColor(id)) SetColor(id, Color::White());
  m_main = id;
  ++m_version;
}

// An absent property reads as Color::Clear().
Color Material::GetColor(PropertyId id) const {
  const int index = Find(id);
  return index < 0 ? Color::Clear() : m_properties[static_cast<size_t>(index)].value;
}

void Material::SetColor(PropertyId id, const Color& color) {
  int index = Find(id);
  if (index < 0) {
    assert(m_count < kMaxColorProperties && "A material holds at most kMaxColorProperties colours");
    // With asserts compiled out, a new colour for a full material is dropped and the version stays
    // put.
    if (m_count >= kMaxColorProperties) return;
    index = m_count++;
    m_properties[static_cast<size_t>(index)].id = id;
  }
  m_properties[static_cast<size_t>(index)].value = color;
  ++m_version;
}

void Material::ClearOtherColors() {
  // Read before slot 0 is overwritten, since the main colour may sit in another slot.
  const Color main = color();
  m_properties[0] = {m_main, main};
  m_count = 1;
  ++m_version;
}

void Material::SetEmission(const Color& emission) {
  m_emission = emission;
  ++m_version;
}

// Ignores the order of properties and the version. Ids are unique within a material, so with equal
// counts a one-way search is enough.
bool operator==(const Material& a, const Material& b) {
  if (a.m_main != b.m_main || a.m_count != b.m_count || !(a.m_emission == b.m_emission)) {
    return false;
  }
  for (int i = 0; i < a.m_count; ++i) {
    const auto& property = a.m_properties[static_cast<size_t>(i)];
    const int other = b.Find(property.id);
    if (other < 0 || !(b.m_properties[static_cast<size_t>(other)].value == property.value)) {
      return false;
    }
  }
  return true;
}

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  // Counts on from this material's own version: 7 becomes 8 even if `other` is at 3. Copying the
  // other's number could match one a follower had already seen and hide the change.
  const uint32_t next = m_version + 1;
  m_properties = other.m_properties;
  m_emission = other.m_emission;
  m_main = other.m_main;
  m_count = other.m_count;
  m_version = next;
  return *this;
}

}  // namespace engine
