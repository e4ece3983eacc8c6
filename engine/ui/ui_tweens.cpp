/*
 * Builds tweens by giving To a target reference, a getter, a setter and an end value; the lambdas
 * reach the target through a raw pointer.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::Tweens {

TweenHandle GraphicColor(Graphic& graphic, engine::Color to, float duration) {
  Graphic* target = &graphic;
  // The colour is converted to a vec4 for the tween and back on each write.
  return To(
      Ref<Object>(&graphic), [target] { return target->color.ToVec4(); },
      [target](glm::vec4 value) { target->color = engine::Color::FromVec4(value); }, to.ToVec4(),
      duration);
}

TweenHandle CanvasAlpha(CanvasGroup& group, float to, float duration) {
  CanvasGroup* target = &group;
  return To(
      Ref<Object>(&group), [target] { return target->alpha(); },
      [target](float value) { target->SetAlpha(value); }, to, duration);
}

}  // namespace engine::Tweens
