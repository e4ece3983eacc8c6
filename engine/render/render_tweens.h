#pragma once

#include <string_view>

#include "engine/base/color.h"
#include "engine/motion/tween.h"

namespace engine {

class Component;
class Material;

namespace Tweens {

// Tweens a colour property of `material` (the main colour when `property` is empty), which
// must belong to `owner` (a renderer's own material); the tween ends with the owner.
TweenHandle MaterialColor(Component& owner, Material& material, engine::Color to, float duration,
                          std::string_view property = {});

}  // namespace Tweens
}  // namespace engine
