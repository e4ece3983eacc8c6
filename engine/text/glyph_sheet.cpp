/*
 * Caches rasterized glyphs in one coverage image. Find returns a known entry or rasterizes the
 * glyph, asks the packer for a spot, copies the rows in and records texture coordinates. Pointers
 * it returns hold until the sheet is cleared, which a later Find may do.
 */
#include "engine/text/glyph_sheet.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

GlyphSheet::GlyphSheet(std::shared_ptr<Font> font, int pixelSize, int padding)
    : m_font(std::move(font)),
      m_pixelSize(pixelSize),
      m_packer(kSize, padding),
      m_pixels(static_cast<size_t>(kSize) * kSize, 0) {}

// Pixels, entries and packer must be reset together, or entries would point at space given to
// other glyphs.
void GlyphSheet::Clear() {
  std::fill(m_pixels.begin(), m_pixels.end(), uint8_t{0});
  m_entries.clear();
  m_packer.Clear();
  ++m_generation;
  ++m_version;
}

const GlyphSheet::Entry* GlyphSheet::Find(char32_t codepoint) {
  if (auto it = m_entries.find(codepoint); it != m_entries.end()) {
    return it->second.width > 0 ? &it->second : nullptr;
  }
  Entry entry;
  if (!m_font->Rasterize(codepoint, m_pixelSize, m_image) || m_image.width == 0 ||
      m_image.height == 0) {
    // A zero-width entry remembers that there is no image, so the font is not asked again.
    m_entries.emplace(codepoint, entry);
    return nullptr;
  }
  int x = 0;
  int y = 0;
  if (!m_packer.Place(m_image.width, m_image.height, x, y)) {
    // Clear leaves `m_image` alone, so the glyph just rasterized can be placed in the emptied
    // sheet.
    Clear();
    if (!m_packer.Place(m_image.width, m_image.height, x, y)) return nullptr;
  }
  for (int row = 0; row < m_image.height; ++row) {
    std::memcpy(&m_pixels[static_cast<size_t>(y + row) * kSize + static_cast<size_t>(x)],
                &m_image.coverage[static_cast<size_t>(row) * static_cast<size_t>(m_image.width)],
                static_cast<size_t>(m_image.width));
  }
  const float size = static_cast<float>(kSize);
  // With x = 512 and a width of 32, u0 is 0.5 and u1 is 544 / 1024 = 0.53125.
  entry.u0 = static_cast<float>(x) / size;
  entry.v0 = static_cast<float>(y) / size;
  entry.u1 = static_cast<float>(x + m_image.width) / size;
  entry.v1 = static_cast<float>(y + m_image.height) / size;
  entry.width = m_image.width;
  entry.height = m_image.height;
  entry.left = m_image.left;
  entry.top = m_image.top;
  ++m_version;
  return &m_entries.emplace(codepoint, entry).first->second;
}

}  // namespace engine
