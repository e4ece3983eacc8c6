#pragma once

#include <filesystem>
#include <ostream>

#include "app/command_line.h"

namespace app {

// Runs the game with `options` until it quits; returns the process exit code.
int RunProgram(const ProgramOptions& options);

// The shipped content folder.
std::filesystem::path DefaultContentDir();

// --check-content: loads and checks everything in `folder`, prints the outcome to `out`;
// 0 when all is well, 1 otherwise.
int CheckContentCommand(const std::filesystem::path& folder, std::ostream& out);

}  // namespace app
