#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/shelf_packer.h"
#include "engine/text/font.h"

namespace engine {

// Glyph images of one font at one pixel size, packed into a square single-channel image that
// the drawing side uploads as one texture. Built on the CPU, so it works (and is tested)
// headless. When full it starts over: the glyphs of the next frame fit again.
class GlyphSheet {
 public:
  static constexpr int kSize = 1024;

  struct Entry {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the image's corners, v0 at its top row
    int width = 0;                         // pixels at the sheet's pixel size
    int height = 0;
    int left = 0;  // from the pen position to the image's left edge
    int top = 0;   // from the baseline up to the image's top edge
  };

  // `padding` pixels of empty coverage around every glyph keep smaller mip levels clean.
  GlyphSheet(std::shared_ptr<Font> font, int pixelSize, int padding);

  Font& font() const { return *m_font; }
  int pixelSize() const { return m_pixelSize; }
  // The glyph's place, rasterizing it on first use; nullptr for a glyph without an image
  // (a space) or one larger than the sheet. May start the sheet over (see generation()).
  const Entry* Find(char32_t codepoint);

  // kSize × kSize coverage bytes, top row first.
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  size_t glyphCount() const { return m_entries.size(); }
  // Rises with every change to pixels().
  uint64_t version() const { return m_version; }
  // Rises when the sheet starts over; entries handed out before are stale then.
  uint64_t generation() const { return m_generation; }

 private:
  void Clear();

  std::shared_ptr<Font> m_font;
  int m_pixelSize;
  ShelfPacker m_packer;
  std::vector<uint8_t> m_pixels;
  std::unordered_map<char32_t, Entry> m_entries;
  Font::GlyphImage m_image;
  uint64_t m_version = 1;
  uint64_t m_generation = 1;
};

}  // namespace engine
