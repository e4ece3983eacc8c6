/*
 * Stores a canvas group's alpha.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  // std::clamp would let NaN through, so it becomes 0 first.
  m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
