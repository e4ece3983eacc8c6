#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the
// old file or the new one: a temporary file in the same folder is written, flushed to disk and
// renamed over `path`, then the folder itself is flushed. On failure the temporary file is
// removed, `path` is untouched, `error` says why and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error);

// The name of the file whose write left the temporary file `fileName` behind, or nullopt when
// `fileName` is not one of WriteFileAtomically's temporaries.
std::optional<std::string> AtomicWriteTarget(std::string_view fileName);

}  // namespace engine
