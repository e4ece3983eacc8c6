/*
 * Picks the folder for saves and the analytics log from two candidate base paths, taking the first
 * that is absolute. The choice depends on its arguments alone; the default variant feeds it the
 * environment and logs when nothing fits.
 */
#include "engine/services/data_directory.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace engine {
namespace {

// A relative or empty value is ignored, as the XDG base-directory rules ask.
bool IsUsable(const char* value) {
  return value && value[0] == '/';
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const char* xdgDataHome, const char* home,
                                           std::string_view programName) {
  // With "/data" and "game" this gives /data/game, while "data" falls through to `home`.
  if (IsUsable(xdgDataHome)) return std::filesystem::path(xdgDataHome) / programName;
  if (IsUsable(home)) return std::filesystem::path(home) / ".local" / "share" / programName;
  return {};
}

std::filesystem::path DefaultDataDirectory(std::string_view programName) {
  std::filesystem::path dir =
      ResolveDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), programName);
  if (dir.empty()) {
    Log::Warning(
        "data directory: neither $XDG_DATA_HOME nor $HOME is an absolute path; saves are kept in "
        "memory (give --data-dir to keep them)");
  }
  return dir;
}

}  // namespace engine
