#pragma once

#include <cstdint>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain rectangle without one) tinted by its colour. A Filled image shows the
// share `fillAmount` of itself, growing from `fillOrigin` along `fillMethod`.
class Image : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // edge or corner the fill starts from, counted from the bottom / left
  bool fillClockwise = true;
  bool preserveAspect = false;

  // In [0, 1]; values outside are clamped.
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);

 private:
  float m_fillAmount = 1.0f;
};

}  // namespace engine
