#pragma once

#include <filesystem>
#include <ostream>

#include "app/command_line.h"

namespace app {

// The shipped content folder.
std::filesystem::path DefaultContentDir();

// Runs the game with `options` on the content of `contentDir` until it quits; returns the
// process exit code (1 when the content has problems, before any frame runs).
int RunProgram(const ProgramOptions& options,
               const std::filesystem::path& contentDir = DefaultContentDir());

// --check-content: loads and checks everything in `folder`, prints the outcome to `out`;
// 0 when all is well, 1 otherwise.
int CheckContentCommand(const std::filesystem::path& folder, std::ostream& out);

}  // namespace app
