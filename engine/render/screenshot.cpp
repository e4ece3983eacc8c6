#include "engine/render/screenshot.h"

#include <epoxy/gl.h>

#include <fstream>

#include "engine/assets/picture.h"

namespace engine {

std::vector<uint8_t> CaptureScreenshotPng(glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "nothing to capture: the drawable area is empty";
    return {};
  }
  // GL reads rows bottom first, as a Picture keeps them.
  std::vector<Color32> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (Color32& p : pixels) p.a = 255;
  std::vector<uint8_t> png = EncodePng(Picture("screenshot", size.x, size.y, std::move(pixels)));
  if (png.empty()) error = "the screenshot could not be encoded as a PNG";
  return png;
}

bool WriteScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string& error) {
  const std::vector<uint8_t> png = CaptureScreenshotPng(size, error);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  if (!file) {
    error = "cannot write the screenshot " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
