#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/live_listed.h"

namespace engine {

enum class LightType : uint8_t { Directional };

// A light shining along its object's forward (+z) axis, with the scene's ambient colour.
class Light : public LiveListed<Light, Switchable, true> {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient{0.4f, 0.4f, 0.4f, 1.0f};  // light every surface gets from all sides

  // The enabled lights in the order they were enabled.
  static const std::vector<Light*>& allLights();
};

}  // namespace engine
