/*
 * Holds pictures in memory and converts them from and to PNG through the stb libraries, whose
 * implementations are compiled here. Pictures store the bottom row first while PNG stores the top
 * row first, so decoding and encoding each flip the rows. Decoding always yields four channels,
 * whatever the file held, and encoding writes four.
 */
#include "engine/assets/picture.h"

#include <algorithm>
#include <cassert>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Makes stb refuse a picture with a side above 8192 pixels; it has to be defined before the
// include to take effect.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

Picture::Picture(std::string name, int width, int height, std::vector<Color32> pixels)
    : m_name(std::move(name)), m_width(width), m_height(height), m_pixels(std::move(pixels)) {
  // Checks the member, because the parameter has been moved from by now.
  assert(width >= 0 && height >= 0 &&
         m_pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) &&
         "A picture holds width x height pixels");
}

Color32 Picture::GetPixel32(int x, int y) const {
  // Returning early also keeps clamp from getting an upper bound of -1, which would be undefined.
  if (m_pixels.empty()) return {};
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  // In a picture 4 wide, (-3, 1) is clamped to (0, 1) and reads index 1 * 4 + 0 = 4.
  return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

PicturePtr DecodePng(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  // stb takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "file too large";
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for RGBA output; channels receives the file's own count and is not used
  // further.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                        &height, &channels, 4);
  if (!data) {
    error = std::string("not a readable PNG picture (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // PNG rows run top down; pictures keep the bottom row first.
  for (int row = 0; row < height; ++row) {
    // With height 3 and width 2, target row 0 starts at source row 2, byte 2 * 2 * 4 = 16.
    const stbi_uc* source =
        data + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4;
    Color32* target = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x, source += 4)
      target[x] = {source[0], source[1], source[2], source[3]};
  }
  stbi_image_free(data);
  return std::make_shared<Picture>(std::move(name), width, height, std::move(pixels));
}

std::vector<uint8_t> EncodePng(const Picture& picture) {
  const int width = picture.width();
  const int height = picture.height();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      // Reads from the bottom up, so output row 0 is the picture's top row.
      const Color32 c = picture.GetPixel32(x, height - 1 - row);
      uint8_t* out =
          rgba.data() +
          (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
    }
  }
  std::vector<uint8_t> file;
  // stb passes its output to a plain function with a context pointer. The lambda captures nothing
  // so that it converts to one, and the vector travels as the context.
  auto append = [](void* context, void* data, int size) {
    auto* target = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    target->insert(target->end(), bytes, bytes + size);
  };
  // The last argument is the row stride in bytes: four per pixel, with no padding.
  stbi_write_png_to_func(append, &file, width, height, 4, rgba.data(), width * 4);
  return file;
}

}  // namespace engine
