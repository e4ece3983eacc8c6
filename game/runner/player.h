#pragma once

#include <cstdint>

#include "engine/assets/template.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Saw;

// One runner of the group: the object made from the runner template, carrying its saw and
// spinning it. The saw operations forward to the carried saw.
class Player : public engine::Switchable {
 public:
  engine::Ref<::Saw> Saw;             // the carried saw, a child set in the runner template
  engine::TweenHandle rotateTweener;  // the running spin, none before the first InitialRotate

  // Spins the carried saw one full turn about the world up axis every `time` seconds,
  // replacing any earlier spin.
  void InitialRotate(float time);
  void ReFabricateSaw(const engine::TemplatePtr& platform, const engine::TemplatePtr& blade,
                      int32_t num);
  void AddBlade(int32_t num);
  void CutBlade(int32_t num);
  void ChangeSaw(const engine::TemplatePtr& platform, const engine::TemplatePtr& blade);
  void ChangeBlade(const engine::TemplatePtr& blade);
};
