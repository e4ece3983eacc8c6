#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "game/core/game_version.h"

namespace app {
namespace {

// "450x800" with both sides between 1 and 16384.
bool ParseSize(const std::string& text, glm::ivec2& size) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
  auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
  if (wError != std::errc{} || hError != std::errc{} || wEnd != begin + x || hEnd != end) {
    return false;
  }
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  size = {w, h};
  return true;
}

}  // namespace

std::variant<ProgramOptions, int> ParseCommandLine(const std::vector<std::string>& args,
                                                   std::ostream& out, std::ostream& err) {
  ProgramOptions options;
  CLI::App cli{"sawrun: steer a group of runners carrying spinning saws down a track.", "sawrun"};
  cli.set_version_flag("--version", kGameVersion);
  std::string size;
  std::string dataDir;
  int frames = 0;
  uint32_t seed = 0;
  cli.add_flag("--headless", options.headless, "No window and no GL context; everything else runs");
  auto* framesOption =
      cli.add_option("--frames", frames, "Run N frames on a fixed 1/60 s clock, then quit")
          ->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", options.scene,
                 "Start in this scene instead of the first one (PinBallStart: the saw sandbox)");
  cli.add_option("--size", size, "Screen size, WxH (default 450x800)");
  auto* dataDirOption = cli.add_option("--data-dir", dataDir, "Directory for saves and logs");
  auto* seedOption = cli.add_option("--seed", seed, "Seed for the random numbers");
  cli.add_flag("--social-fail", options.socialFail, "Make the social client's start fail");
  std::string screenshot;
  std::string inputScript;
  auto* screenshotOption =
      cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG file, then exit 0");
  auto* inputOption =
      cli.add_option("--input", inputScript, "Replay the timed pointer events of a script file");
  std::string checkContentDir;
  auto* checkOption =
      cli.add_option("--check-content", checkContentDir,
                     "Load and check every scene, template and data asset of DIR (default: the "
                     "shipped content), then exit: 0 when all is well, 1 otherwise")
          ->expected(0, 1);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
    if (!size.empty() && !ParseSize(size, options.size)) {
      throw CLI::ValidationError("--size",
                                 "expected WxH with sides from 1 to 16384, got '" + size + "'");
    }
    if (dataDirOption->count() && dataDir.empty()) {
      throw CLI::ValidationError("--data-dir", "must not be empty");
    }
    if (screenshotOption->count() && screenshot.empty()) {
      throw CLI::ValidationError("--screenshot", "must not be empty");
    }
    if (screenshotOption->count() && options.headless) {
      throw CLI::ValidationError("--screenshot", "needs a window: drop --headless");
    }
    if (inputOption->count() && inputScript.empty()) {
      throw CLI::ValidationError("--input", "must not be empty");
    }
  } catch (const CLI::ParseError& error) {
    const int code = cli.exit(error, out, err);
    return code == 0 ? 0 : kExitUsage;
  }
  if (framesOption->count()) options.frames = frames;
  if (seedOption->count()) options.seed = seed;
  if (dataDirOption->count()) options.dataDir = dataDir;
  if (screenshotOption->count()) options.screenshot = screenshot;
  if (inputOption->count()) options.inputScript = inputScript;
  if (checkOption->count()) {
    options.checkContent = true;
    options.checkContentDir = checkContentDir;
  }
  return options;
}

}  // namespace app
