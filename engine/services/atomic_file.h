#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the
// old file or the new one: a temporary file in the same folder is written, flushed to disk and
// renamed over `path`, then the folder itself is flushed. On failure the temporary file is
// removed, `path` is untouched, `error` says why and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error);

}  // namespace engine
