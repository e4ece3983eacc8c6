#include "engine/scene/component.h"

#include <unordered_map>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace detail {
uint32_t KindOf(const std::type_info& type) {
  // Classes, not a run's state: kept for the process. Most lookups repeat the one before.
  static std::unordered_map<const std::type_info*, uint32_t> kinds;
  static const std::type_info* last = nullptr;
  static uint32_t lastKind = 0;
  if (&type == last) return lastKind;
  lastKind = kinds.try_emplace(&type, static_cast<uint32_t>(kinds.size())).first->second;
  last = &type;
  return lastKind;
}
}  // namespace detail

Transform& Component::transform() const {
  return m_object->transform();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_object->activeInHierarchy();
}

void Switchable::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (!m_object || !m_object->activeInHierarchy() || m_destroyRequested) return;
  World& world = World::Current();
  if (enabled) {
    world.Enable(*this);
  } else {
    world.Disable(*this);
  }
}

}  // namespace engine
