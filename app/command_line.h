#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct ProgramOptions {
  bool headless = false;
  std::optional<int> frames;  // run this many frames on the fixed clock, then quit
  std::string scene;          // empty: the first scene
  glm::ivec2 size{450, 800};
  std::optional<std::filesystem::path> dataDir;
  std::optional<uint32_t> seed;
  bool socialFail = false;
  std::optional<std::filesystem::path> screenshot;   // PNG of the last frame (window runs)
  std::optional<std::filesystem::path> inputScript;  // timed pointer events to replay
  std::optional<int32_t> level;  // play from this level number (0 = the first), saving none of it
  std::optional<int32_t> saw;    // every run starts with this saw model, given without paying
  bool autoplay = false;         // the pilot plays, one JSON line per level on stdout
  std::optional<int> levels;     // play this many levels, then quit
  std::optional<int> aim;        // the pilot's aim: M tenths of each level's cubes
  std::optional<std::filesystem::path> record;  // where the pilot's events are written
  std::optional<std::filesystem::path> report;  // where the levels' JSON report is written
  bool checkContent = false;                    // check the content, print the outcome and exit
  std::filesystem::path checkContentDir;        // empty: the shipped content
};

// Exit codes of the command line itself.
inline constexpr int kExitUsage = 2;

// The options, or the exit code to leave with at once (0 after --help or --version, 2 after
// a usage error, which is written to `err`).
std::variant<ProgramOptions, int> ParseCommandLine(const std::vector<std::string>& args,
                                                   std::ostream& out, std::ostream& err);

}  // namespace app
