/*
 * Checks the sheet that packs glyph images side by side, both while it has room and once it runs
 * full. The tests drive it through Find, which places a glyph the first time it is asked for and
 * returns its entry, or null for a character without an image. BoxOf turns an entry's texture
 * coordinates back into whole pixels, so that placements can be compared with each other and with
 * the sheet's pixel data.
 */
#include "engine/text/glyph_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/text/font.h"

namespace engine {
namespace {

// Pixel rectangle of an entry in the sheet.
struct Box {
  int x0, y0, x1, y1;
};
// Rounds instead of truncating, because a coordinate multiplied back by the sheet size can land
// just under the whole pixel it came from.
Box BoxOf(const GlyphSheet::Entry& e) {
  const float s = GlyphSheet::kSize;
  return {int(std::lround(e.u0 * s)), int(std::lround(e.v0 * s)), int(std::lround(e.u1 * s)),
          int(std::lround(e.v1 * s))};
}

TEST(GlyphSheet, PacksEachGlyphOnceApartFromTheOthers) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font);
  constexpr int kPadding = 8;
  GlyphSheet sheet(font, 48, kPadding);
  const std::u32string_view text = U"+-0123456789x×−ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<Box> boxes;
  for (const char32_t c : text) {
    const GlyphSheet::Entry* e = sheet.Find(c);
    ASSERT_NE(e, nullptr);
    const Box b = BoxOf(*e);
    EXPECT_EQ(b.x1 - b.x0, e->width);
    EXPECT_EQ(b.y1 - b.y0, e->height);
    EXPECT_GE(std::min(b.x0, b.y0), kPadding);
    EXPECT_LE(std::max(b.x1, b.y1), GlyphSheet::kSize - kPadding);
    // Its coverage is in the sheet where the entry says.
    int ink = 0;
    for (int y = b.y0; y < b.y1; ++y) {
      for (int x = b.x0; x < b.x1; ++x) ink += sheet.pixels()[size_t(y) * GlyphSheet::kSize + x];
    }
    EXPECT_GT(ink, 0) << char(c);
    boxes.push_back(b);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      // A gap on one axis is enough. With padding 8, a box ending at x 30 and one starting at x 38
      // are apart; starting at 37 they need the gap in y.
      const bool apart = a.x1 + kPadding <= b.x0 || b.x1 + kPadding <= a.x0 ||
                         a.y1 + kPadding <= b.y0 || b.y1 + kPadding <= a.y0;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " are closer than the padding";
    }
  }

  // Asking again changes nothing; a space has no image.
  const uint64_t version = sheet.version();
  const size_t count = sheet.glyphCount();
  const GlyphSheet::Entry* again = sheet.Find(U'x');
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(BoxOf(*again).x0, boxes[text.find(U'x')].x0);
  EXPECT_EQ(sheet.Find(U' '), nullptr);
  EXPECT_EQ(sheet.version(), version);
  EXPECT_EQ(sheet.glyphCount(), count + 1);  // the space is remembered as empty
}

TEST(GlyphSheet, StartsOverWhenFullAndStillPlacesTheNewGlyph) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font);
  // Glyphs this large fill the sheet after a few dozen.
  GlyphSheet sheet(font, 300, 2);
  const uint64_t generation = sheet.generation();
  char32_t c = U'A';
  for (; c <= U'Z' && sheet.generation() == generation; ++c) ASSERT_NE(sheet.Find(c), nullptr);
  ASSERT_GT(sheet.generation(), generation) << "the sheet never filled";
  EXPECT_EQ(sheet.glyphCount(), 1u) << "only the glyph that did not fit is on the fresh sheet";
  // The loop steps c once more after the letter that made the sheet start over, so that letter is
  // c - 1.
  const GlyphSheet::Entry* last = sheet.Find(c - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(BoxOf(*last).x0, 2);
  EXPECT_EQ(BoxOf(*last).y0, 2);
}

}  // namespace
}  // namespace engine
