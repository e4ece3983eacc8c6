#include <CLI/CLI.hpp>

#include "game/core/game_version.h"

int main(int argc, char** argv) {
  CLI::App app{"sawrun"};
  app.set_version_flag("--version", kGameVersion);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return 0;
}
