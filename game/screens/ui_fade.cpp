#include "game/screens/ui_fade.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_tweens.h"

void UIFade::OnCreated() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = object().AddComponent<engine::CanvasGroup>();
}

void UIFade::FadeOut(float time, std::function<void()> complete) {
  FadeTo(0.0f, time, std::move(complete));
}

void UIFade::FadeIn(float time, std::function<void()> complete) {
  FadeTo(1.0f, time, std::move(complete));
}

void UIFade::FadeTo(float alpha, float time, std::function<void()> complete) {
  // A fader on an object that was never active has not run OnCreated yet.
  if (!canvasGroup) OnCreated();
  auto tween = engine::Tweens::CanvasAlpha(*canvasGroup, alpha, time);
  if (complete) tween.OnComplete(std::move(complete));
}
