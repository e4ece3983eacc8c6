#pragma once

#include <filesystem>

namespace engine {

// Where saves and the analytics log live by default: `xdgDataHome`/sawrun when that is an
// absolute path, else `home`/.local/share/sawrun; empty when neither is usable. Either
// argument may be null (the variable is unset).
std::filesystem::path ResolveDataDirectory(const char* xdgDataHome, const char* home);

// ResolveDataDirectory with $XDG_DATA_HOME and $HOME; logs a warning when it comes out empty.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
