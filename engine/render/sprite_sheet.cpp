/*
 * Copies sprites into one shared image on first use and remembers where each lies, by its address.
 * A full sheet is emptied and filled again as sprites are asked for.
 */
#include "engine/render/sprite_sheet.h"

#include <algorithm>

namespace engine {

SpriteSheet::SpriteSheet(int padding)
    : m_packer(kSize, padding), m_pixels(static_cast<size_t>(kSize) * kSize) {}

void SpriteSheet::Clear() {
  std::fill(m_pixels.begin(), m_pixels.end(), Color32{});
  m_entries.clear();
  m_packer.Clear();
  ++m_generation;
  ++m_version;
}

const SpriteSheet::Entry* SpriteSheet::Find(const SpritePtr& sprite) {
  if (!sprite) return nullptr;
  if (auto it = m_entries.find(sprite.get()); it != m_entries.end()) {
    // An expired pointer means the sprite once stored here is gone and another now has its
    // address, so its pixels must be copied anew.
    if (!it->second.sprite.expired()) return &it->second.entry;
    m_entries.erase(it);
  }
  const Picture& picture = sprite->picture();
  const int w = picture.width();
  const int h = picture.height();
  int x = 0;
  int y = 0;
  if (w <= 0 || h <= 0) return nullptr;
  if (!m_packer.Place(w, h, x, y)) {
    Clear();
    // Failing on an empty sheet means the sprite can never fit; the earlier entries are gone by
    // then all the same.
    if (!m_packer.Place(w, h, x, y)) return nullptr;
  }
  const std::vector<Color32>& source = picture.pixels();
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      Color32 c = source[static_cast<size_t>(row * w + col)];
      // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
      auto times = [a = c.a](uint8_t v) { return static_cast<uint8_t>((v * a + 127) / 255); };
      c = {times(c.r), times(c.g), times(c.b), c.a};
      m_pixels[static_cast<size_t>(y + row) * kSize + static_cast<size_t>(x + col)] = c;
    }
  }
  const float size = static_cast<float>(kSize);
  Placed placed{sprite,
                {{static_cast<float>(x) / size, static_cast<float>(y) / size},
                 {static_cast<float>(x + w) / size, static_cast<float>(y + h) / size}}};
  ++m_version;
  return &m_entries.emplace(sprite.get(), std::move(placed)).first->second.entry;
}

}  // namespace engine
