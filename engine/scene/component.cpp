#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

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
