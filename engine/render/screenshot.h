#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

// Writes what the current GL context's back buffer holds (bottom-left `size` pixels) as an
// opaque 8-bit RGBA PNG. False, with the reason in `error`, when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string& error);

}  // namespace engine
