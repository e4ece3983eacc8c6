/*
 * Reads screenshots back so that tests can probe their pixels in the engine's bottom-up
 * coordinates, and provides the scratch directories and environment checks that the window tests
 * share.
 */
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/temp_path.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace window_test {

glm::ivec4 Png::At(int x, int y) const {
  // Flips the row: with a height of 800, y = 0 reads row 799. Neither x nor y is checked against
  // the size.
  const int row = height - 1 - y;
  const size_t i =
      (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

int Png::DistinctColors(int limit) const {
  std::set<uint32_t> colors;
  for (size_t i = 0; i + 3 < rgba.size() && static_cast<int>(colors.size()) < limit; i += 4) {
    // Alpha is left out, so pixels that differ only in alpha count as one colour.
    colors.insert(uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
  }
  return static_cast<int>(colors.size());
}

Png ReadPng(const std::filesystem::path& path) {
  Png png;
  int channels = 0;
  // Asks for four channels whatever the file holds, which the index arithmetic in At relies on; a
  // failed load returns an empty Png.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (!data) return png;
  png.rgba.assign(data,
                  data + static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 4);
  stbi_image_free(data);
  return png;
}

std::filesystem::path FreshDirectory(const std::string& name) {
  const auto dir = test_support::TempPath("window-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

}  // namespace window_test
