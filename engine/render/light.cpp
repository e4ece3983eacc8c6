/*
 * Exposes the list of lights that the LiveListed base keeps.
 */
#include "engine/render/light.h"

namespace engine {

const std::vector<Light*>& Light::allLights() {
  return live();
}

}  // namespace engine
