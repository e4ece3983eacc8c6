#pragma once

#include "engine/scene/component.h"

namespace engine {

// Fades and gates a UI subtree at once.
class CanvasGroup : public Switchable {
 public:
  bool interactable = true;   // buttons beneath take presses
  bool blocksPresses = true;  // the subtree catches pointer presses at all

  // In [0, 1], multiplied into every graphic beneath; values outside are clamped.
  float alpha() const { return m_alpha; }
  void SetAlpha(float alpha);

 private:
  float m_alpha = 1.0f;
};

}  // namespace engine
