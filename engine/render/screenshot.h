#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

// What the current GL context's back buffer holds (bottom-left `size` pixels) as an opaque 8-bit
// RGBA PNG; empty, with the reason in `error`, when there is nothing to capture.
std::vector<uint8_t> CaptureScreenshotPng(glm::ivec2 size, std::string& error);

// Captures as above and writes the PNG to `path`. False, with the reason in `error`, when there
// is nothing to capture or the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string& error);

}  // namespace engine
