#include "engine/render/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// Static, so that this file's copy cannot clash with another user of the library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

void AppendToFile(void* context, void* data, int size) {
  std::FILE* file = static_cast<std::FILE*>(context);
  std::fwrite(data, 1, static_cast<size_t>(size), file);
}

}  // namespace

bool WriteScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "nothing to capture: the drawable area is empty";
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(size.x) * 4;
  std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;

  // GL rows run bottom first, PNG rows top first.
  std::vector<unsigned char> flipped(pixels.size());
  for (int row = 0; row < size.y; ++row) {
    const size_t from = static_cast<size_t>(size.y - 1 - row) * rowBytes;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * rowBytes));
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write the screenshot " + path.string();
    return false;
  }
  const int written = stbi_write_png_to_func(AppendToFile, file, size.x, size.y, 4, flipped.data(),
                                             static_cast<int>(rowBytes));
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write the screenshot " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
