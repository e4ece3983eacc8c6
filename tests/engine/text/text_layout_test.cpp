/*
 * Checks the default font, the line breaking of text and the decoding of UTF-8. Layout is tested
 * by proportion: a word is measured first and the expected widths are built from that measure, so
 * no font metrics are written into the tests. The last argument of LayoutText is the width to wrap
 * at, and 0 leaves a line unbroken.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/font.h"

namespace engine {
namespace {

// EXPECT_TRUE records the failure but still returns the null font, so callers assert on the result
// before they dereference it.
std::shared_ptr<Font> DefaultFont() {
  std::shared_ptr<Font> font = Font::Default();
  EXPECT_TRUE(font) << "the UI font comes from fonts-dejavu-core (scripts/install-deps)";
  return font;
}

TEST(Font, TheDefaultIsDejaVuSansBoldFoundByFontconfig) {
  std::shared_ptr<Font> font = DefaultFont();
  ASSERT_TRUE(font);
  EXPECT_NE(font->path().find("DejaVuSans-Bold"), std::string::npos) << font->path();
  EXPECT_GT(font->LineHeight(40.0f), 40.0f);
  EXPECT_GT(font->Ascender(40.0f), 0.0f);
  EXPECT_LT(font->Descender(40.0f), 0.0f);
  Font::GlyphImage image;
  ASSERT_TRUE(font->Rasterize(U'W', 32, image));
  EXPECT_GT(image.width, 10);
  EXPECT_GT(image.height, 10);
  EXPECT_EQ(image.coverage.size(), static_cast<size_t>(image.width * image.height));
}

TEST(Font, AnUnreadableFileIsRefused) {
  std::string error;
  EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(TextLayout, MeasuresScaleWithTheSize) {
  std::shared_ptr<Font> font = DefaultFont();
  ASSERT_TRUE(font);
  const TextBlock small = LayoutText(*font, U"Level 12", 20.0f, 0.0f);
  const TextBlock large = LayoutText(*font, U"Level 12", 40.0f, 0.0f);
  EXPECT_NEAR(large.width, small.width * 2.0f, 1e-3f);
  EXPECT_NEAR(large.height, small.height * 2.0f, 1e-3f);
  EXPECT_EQ(small.glyphs.size(), 7u);  // the space is no glyph
}

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsThatDoNotFit) {
  std::shared_ptr<Font> font = DefaultFont();
  ASSERT_TRUE(font);
  const float word = LayoutText(*font, U"abcd", 20.0f, 0.0f).width;
  const TextBlock lines = LayoutText(*font, U"abcd\nabcd", 20.0f, 0.0f);
  EXPECT_EQ(lines.lineWidths.size(), 2u);
  EXPECT_NEAR(lines.width, word, 1e-3f);

  // Room for one word and a bit: each word on its own line; no trailing space counted.
  const TextBlock wrapped = LayoutText(*font, U"abcd abcd abcd", 20.0f, word * 1.5f);
  ASSERT_EQ(wrapped.lineWidths.size(), 3u);
  for (const float w : wrapped.lineWidths) EXPECT_NEAR(w, word, 1e-3f);
  // Lines count from 0. Glyph 3 is the first word's "d" and the last glyph is the third word's, so
  // equal x means that x restarts with the line.
  EXPECT_EQ(wrapped.glyphs.back().line, 2);
  EXPECT_FLOAT_EQ(wrapped.glyphs.back().x, wrapped.glyphs[3].x);

  // A word longer than the line stands alone, whole.
  const TextBlock tooLong = LayoutText(*font, U"a abcdabcdabcd b", 20.0f, word);
  EXPECT_EQ(tooLong.lineWidths.size(), 3u);
  EXPECT_GT(tooLong.lineWidths[1], word);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // Sequences of one, two, three and four bytes, one code point from each.
  EXPECT_EQ(DecodeUtf8("A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
            (std::u32string{U'A', 0xe9, 0x20ac, 0x1f600}));
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b"),
            (std::u32string{U'a', 0xfffd, U'b'}));
  // A sequence cut short gives one replacement for each of its bytes, here two.
  EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::u32string{0xfffd, 0xfffd}));
  // Only the lead byte is replaced; the "(" that fails to continue it is kept as a character of
  // its own.
  EXPECT_EQ(DecodeUtf8("\xc3(x"), (std::u32string{0xfffd, U'(', U'x'}));
}

}  // namespace
}  // namespace engine
