#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine {

// An RGBA picture whose pixels stay readable at run time. Row 0 is the bottom row.
class Picture {
 public:
  // `pixels` holds width × height colours, bottom row first, each row left to right.
  Picture(std::string name, int width, int height, std::vector<Color32> pixels);

  const std::string& name() const { return m_name; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // Coordinates outside the picture are clamped to its edge.
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  Color32 GetPixel32(int x, int y) const;
  // Bottom row first.
  const std::vector<Color32>& pixels() const { return m_pixels; }

 private:
  std::string m_name;
  int m_width;
  int m_height;
  std::vector<Color32> m_pixels;
};

using PicturePtr = std::shared_ptr<const Picture>;

// Decodes PNG bytes; on failure returns nullptr and says why in `error`.
PicturePtr DecodePng(std::span<const uint8_t> bytes, std::string name, std::string& error);
// Encodes as an 8-bit RGBA PNG (top row first in the file, as PNG wants).
std::vector<uint8_t> EncodePng(const Picture& picture);

}  // namespace engine
