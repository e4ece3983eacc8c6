/*
 * Parses the arguments after the program name, then returns the parser's exit code or runs the
 * program.
 */
#include <iostream>
#include <variant>

#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::ParseCommandLine(args, std::cout, std::cerr);
  if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
  return app::RunProgram(std::get<app::ProgramOptions>(parsed));
}
