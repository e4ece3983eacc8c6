#pragma once

#include "app/command_line.h"

namespace app {

// Runs the game with `options` until it quits; returns the process exit code.
int RunProgram(const ProgramOptions& options);

}  // namespace app
