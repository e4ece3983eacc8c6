#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace window_test {

// A PNG read back as RGBA bytes; row 0 is the top row, as in the file.
struct Png {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  bool empty() const { return rgba.empty(); }
  // The pixel at x from the left and y from the BOTTOM (screen pixels of the engine).
  glm::ivec4 At(int x, int y) const;
  // Distinct colours among all pixels, counted up to `limit`.
  int DistinctColors(int limit = 64) const;
};

Png ReadPng(const std::filesystem::path& path);

// A fresh, empty directory under the system's temporary one.
std::filesystem::path FreshDirectory(const std::string& name);

bool HaveDisplay();
bool UnderCi();

}  // namespace window_test

// Skips the calling test without a display (ctest runs it under xvfb-run), except under
// CI=true, where a missing display fails it.
#define SAWRUN_REQUIRE_DISPLAY()                                                        \
  do {                                                                                  \
    if (!window_test::HaveDisplay()) {                                                  \
      if (window_test::UnderCi()) FAIL() << "no X display under CI=true";               \
      GTEST_SKIP() << "no X display: run the window tests under xvfb-run (ctest does)"; \
    }                                                                                   \
  } while (false)
