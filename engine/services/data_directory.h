#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where a program's saves and analytics log live by default: `xdgDataHome`/`programName` when
// that is an absolute path, else `home`/.local/share/`programName`; empty when neither is
// usable. Either directory may be null (the variable is unset).
std::filesystem::path ResolveDataDirectory(const char* xdgDataHome, const char* home,
                                           std::string_view programName);

// ResolveDataDirectory with $XDG_DATA_HOME and $HOME; logs a warning when it comes out empty.
std::filesystem::path DefaultDataDirectory(std::string_view programName);

}  // namespace engine
