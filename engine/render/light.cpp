#include "engine/render/light.h"

#include "engine/base/live_list.h"

namespace engine {
namespace {

LiveList<Light, true>& liveLights() {
  static LiveList<Light, true> list;
  return list;
}

}  // namespace

const std::vector<Light*>& Light::allLights() {
  return liveLights().items();
}

void Light::OnEnable() {
  liveLights().Add(*this, m_liveSlot);
}

void Light::OnDisable() {
  liveLights().Remove(m_liveSlot);
}

}  // namespace engine
