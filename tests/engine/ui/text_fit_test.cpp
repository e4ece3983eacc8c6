#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool Fits(const TextBlock& block, glm::vec2 box) {
  return block.width <= box.x + 0.01f && block.height <= box.y + 0.01f;
}

TEST(TextFit, AShrinkingTextTakesTheLargestSizeThatFitsAndClipsOnlyBelowItsSmallest) {
  Runtime runtime;
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font) << "the UI font comes from fonts-dejavu-core (scripts/install-deps)";
  struct Case {
    const char* name;
    const char* text;
    bool shrinkToFit;
    int minFontSize;
    glm::vec2 box;
    bool shrinks;
    bool clipped;
  };
  const Case cases[] = {
      {"a short price fits at its own size", "$500", true, 20, {200, 80}, false, false},
      {"a long balance shrinks", "$-1000000000000000000", true, 10, {400, 80}, true, false},
      {"a text too tall for its box shrinks", "$5", true, 10, {400, 30}, true, false},
      {"two words shrink onto lines that fit",
       "Out of runners!",
       true,
       20,
       {300, 120},
       true,
       false},
      {"a balance past the smallest size is cut off",
       "$179769313486231570000000000000000bz",
       true,
       30,
       {300, 80},
       true,
       true},
      {"without shrinkToFit the text keeps its size",
       "$-1000000000000000000",
       false,
       10,
       {200, 80},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* object = CreateSceneObject("Label");
    Text* text = object->AddComponent<Text>();
    text->text = c.text;
    text->fontSize = 60;
    text->shrinkToFit = c.shrinkToFit;
    text->minFontSize = c.minFontSize;

    const FittedText fitted = FitText(*font, *text, c.box);
    EXPECT_EQ(fitted.clipped, c.clipped);
    if (!c.shrinks) {
      EXPECT_EQ(fitted.fontSize, 60.0f);
      continue;
    }
    EXPECT_LT(fitted.fontSize, 60.0f);
    EXPECT_GE(fitted.fontSize, static_cast<float>(c.minFontSize));
    const TextBlock at = LayoutText(*font, DecodeUtf8(c.text), fitted.fontSize, c.box.x);
    EXPECT_EQ(at.width, fitted.block.width) << "the block is laid out at the size it reports";
    if (c.clipped) {
      EXPECT_EQ(fitted.fontSize, static_cast<float>(c.minFontSize));
      EXPECT_FALSE(Fits(fitted.block, c.box));
      continue;
    }
    EXPECT_TRUE(Fits(fitted.block, c.box));
    const TextBlock larger = LayoutText(*font, DecodeUtf8(c.text), fitted.fontSize + 1, c.box.x);
    EXPECT_FALSE(Fits(larger, c.box)) << "one size larger still fits";
  }
}

}  // namespace
}  // namespace engine
