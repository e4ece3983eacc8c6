#pragma once

#include "engine/base/color.h"
#include "engine/motion/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

namespace Tweens {

// Tweens an image's or a text's colour.
TweenHandle GraphicColor(Graphic& graphic, engine::Color to, float duration);
// Tweens a canvas group's alpha.
TweenHandle CanvasAlpha(CanvasGroup& group, float to, float duration);

}  // namespace Tweens
}  // namespace engine
