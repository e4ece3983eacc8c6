#include "engine/ui/text_fit.h"

#include <algorithm>

#include "engine/text/font.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Layout rounding leaves widths a hair over an exact fit.
constexpr float kSlack = 0.01f;

bool Fits(const TextBlock& block, glm::vec2 box) {
  return block.width <= box.x + kSlack && block.height <= box.y + kSlack;
}

}  // namespace

FittedText FitText(Font& font, const Text& text, glm::vec2 box) {
  const std::u32string codepoints = DecodeUtf8(text.text);
  const auto layoutAt = [&](int size) {
    return LayoutText(font, codepoints, static_cast<float>(size), box.x);
  };
  FittedText fitted{layoutAt(text.fontSize), static_cast<float>(text.fontSize), false};
  const int smallest = std::clamp(text.minFontSize, 1, text.fontSize);
  if (!text.shrinkToFit || Fits(fitted.block, box) || smallest == text.fontSize) {
    fitted.clipped = text.shrinkToFit && !Fits(fitted.block, box);
    return fitted;
  }
  // The largest size that fits lies in [smallest, fontSize): halve the range until it is found.
  TextBlock atSmallest = layoutAt(smallest);
  if (!Fits(atSmallest, box)) {
    return {std::move(atSmallest), static_cast<float>(smallest), true};
  }
  int fits = smallest;
  int overflows = text.fontSize;
  TextBlock best = std::move(atSmallest);
  while (overflows - fits > 1) {
    const int mid = fits + (overflows - fits) / 2;
    TextBlock block = layoutAt(mid);
    if (Fits(block, box)) {
      fits = mid;
      best = std::move(block);
    } else {
      overflows = mid;
    }
  }
  return {std::move(best), static_cast<float>(fits), false};
}

}  // namespace engine
