/*
 * Checks how sprites are packed into one shared sheet of pixels: where they land, that alpha is
 * multiplied in, and what happens when one does not fit. Find both looks up and adds, and the
 * version and generation show whether it changed the sheet or started it over.
 */
#include "engine/render/sprite_sheet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

SpritePtr Solid(const char* name, int w, int h, Color32 c) {
  return std::make_shared<Sprite>(
      name, std::make_shared<Picture>(name, w, h, std::vector<Color32>(size_t(w * h), c)));
}

Color32 At(const SpriteSheet& sheet, glm::vec2 uv) {
  const int x = int(std::floor(uv.x * SpriteSheet::kSize));
  const int y = int(std::floor(uv.y * SpriteSheet::kSize));
  return sheet.pixels()[size_t(y) * SpriteSheet::kSize + size_t(x)];
}

TEST(SpriteSheet, HoldsEachSpriteOncePremultiplied) {
  SpriteSheet sheet(4);
  const SpritePtr red = Solid("Red", 64, 32, {255, 0, 0, 255});
  const SpritePtr ghost = Solid("Ghost", 16, 16, {200, 100, 50, 128});
  const SpriteSheet::Entry* r = sheet.Find(red);
  ASSERT_NE(r, nullptr);
  // Copied, because the pointer leads into the sheet and the next Find may add an entry.
  const SpriteSheet::Entry redEntry = *r;
  const SpriteSheet::Entry* g = sheet.Find(ghost);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(sheet.spriteCount(), 2u);
  EXPECT_NEAR((redEntry.uvMax.x - redEntry.uvMin.x) * SpriteSheet::kSize, 64.0f, 1e-3f);
  EXPECT_NEAR((redEntry.uvMax.y - redEntry.uvMin.y) * SpriteSheet::kSize, 32.0f, 1e-3f);
  // The small offset keeps the sample inside the sprite if the corner's uv rounds down.
  EXPECT_EQ(At(sheet, redEntry.uvMin + 0.001f), Color32(255, 0, 0, 255));
  // Colours are scaled by alpha: 200 * 128 / 255 = 100.4, stored as 100, while alpha itself stays
  // 128.
  EXPECT_EQ(At(sheet, g->uvMin + 0.001f), Color32(100, 50, 25, 128));

  const uint64_t version = sheet.version();
  EXPECT_EQ(sheet.Find(red)->uvMin, redEntry.uvMin);
  EXPECT_EQ(sheet.version(), version);
  EXPECT_EQ(sheet.spriteCount(), 2u);
}

TEST(SpriteSheet, RefusesASpriteLargerThanTheSheetAndStartsOverWhenFull) {
  SpriteSheet sheet(4);
  // A sprite exactly as wide as the sheet is already refused.
  EXPECT_EQ(sheet.Find(Solid("Huge", SpriteSheet::kSize, 8, {})), nullptr);
  EXPECT_EQ(sheet.Find(nullptr), nullptr);

  std::vector<SpritePtr> held;
  const uint64_t generation = sheet.generation();
  for (int i = 0; i < 20 && sheet.generation() == generation; ++i) {
    held.push_back(Solid("Big", 400, 400, {1, 2, 3, 255}));
    ASSERT_NE(sheet.Find(held.back()), nullptr);
  }
  EXPECT_GT(sheet.generation(), generation);
  // Starting over drops the earlier sprites, leaving the one that did not fit.
  EXPECT_EQ(sheet.spriteCount(), 1u);
}

}  // namespace
}  // namespace engine
