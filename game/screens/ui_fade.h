#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"

// Fades the alpha of its object's canvas group (one it adds when the object has none).
// Fades run side by side: a new one does not stop a running one.
class UIFade : public engine::Switchable {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void OnCreated() override;

  // Alpha to 0 over `time` seconds of game time, then `complete` when one is given.
  void FadeOut(float time, std::function<void()> complete = {});
  // Alpha to 1 likewise.
  void FadeIn(float time, std::function<void()> complete = {});

 private:
  void FadeTo(float alpha, float time, std::function<void()> complete);
};
