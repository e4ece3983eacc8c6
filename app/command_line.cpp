#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string_view>

#include "engine/base/printable_text.h"
#include "game/core/game_version.h"

namespace app {
namespace {

// The largest side --size takes: a screen or a screenshot of this size still fits one texture
// on most GPUs, and larger ones only exhaust memory.
constexpr int kMaxScreenSide = 8192;

// A whole decimal number and nothing else: no sign, no "0x", no spaces.
template <class T>
bool ParseDecimal(std::string_view text, T& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end;
}

// "450x800" with both sides between 1 and kMaxScreenSide.
bool ParseSize(std::string_view text, glm::ivec2& size) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseDecimal(text.substr(0, x), w) || !ParseDecimal(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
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
  // Numbers are read as text, so that the checks below word the errors and take decimals only.
  std::string frames;
  std::string seed;
  cli.add_flag("--headless", options.headless, "No window and no GL context; everything else runs");
  auto* framesOption =
      cli.add_option("--frames", frames, "Run N frames on a fixed 1/60 s clock, then quit");
  auto* sceneOption = cli.add_option(
      "--scene", options.scene,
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
  std::string level;
  auto* levelOption = cli.add_option("--level", level,
                                     "Play level N (0 = the first) for this run, whatever the "
                                     "saved level is; the saved level stays as it was");
  std::string saw;
  auto* sawOption = cli.add_option("--saw", saw,
                                   "Start every run with saw model K (0 = the starting saw), "
                                   "given without paying; the shop offers nothing");
  auto* autoplayOption =
      cli.add_flag("--autoplay", options.autoplay,
                   "The pilot plays the levels, printing one JSON line per level");
  std::string levels;
  std::string aim;
  std::string record;
  auto* levelsOption =
      cli.add_option("--levels", levels,
                     "Play N levels in a row, then quit (with --autoplay, or --input to replay)");
  auto* aimOption = cli.add_option(
      "--aim", aim, "With --autoplay: stop seeking cubes at M tenths of a level's cubes (0-10)");
  auto* recordOption =
      cli.add_option("--record", record,
                     "With --autoplay: write the pilot's pointer events in the --input format");
  std::string report;
  auto* reportOption = cli.add_option(
      "--report", report,
      "With --autoplay: write a JSON report of every level played and the totals, at the end");
  std::string checkContentDir;
  auto* checkOption =
      cli.add_option("--check-content", checkContentDir,
                     "Load and check every scene, template and data asset of DIR (default: the "
                     "shipped content), then exit: 0 when all is well, 1 otherwise")
          ->expected(0, 1);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
    if (framesOption->count()) {
      int count = 0;
      if (!ParseDecimal(frames, count)) {
        const bool digitsOnly =
            !frames.empty() && frames.find_first_not_of("0123456789") == std::string::npos;
        throw CLI::ValidationError("--frames",
                                   digitsOnly ? "at most 2147483647 frames"
                                              : "expected a whole number of frames, 0 or more");
      }
      options.frames = count;
    }
    if (levelsOption->count()) {
      int value = 0;
      if (!ParseDecimal(levels, value) || value < 1) {
        throw CLI::ValidationError("--levels", "expected a whole number of levels, 1 or more");
      }
      options.levels = value;
    }
    if (aimOption->count()) {
      int value = 0;
      if (!ParseDecimal(aim, value) || value > 10) {
        throw CLI::ValidationError("--aim", "expected a whole number of tenths from 0 to 10");
      }
      if (!autoplayOption->count()) throw CLI::ValidationError("--aim", "needs --autoplay");
      options.aim = value;
    }
    if (recordOption->count()) {
      if (record.empty()) throw CLI::ValidationError("--record", "must not be empty");
      if (!autoplayOption->count()) throw CLI::ValidationError("--record", "needs --autoplay");
      options.record = record;
    }
    if (reportOption->count()) {
      if (report.empty()) throw CLI::ValidationError("--report", "must not be empty");
      if (!autoplayOption->count()) throw CLI::ValidationError("--report", "needs --autoplay");
      options.report = report;
    }
    if (seedOption->count()) {
      uint32_t value = 0;
      if (!ParseDecimal(seed, value)) {
        throw CLI::ValidationError("--seed", "expected a whole number from 0 to 4294967295");
      }
      options.seed = value;
    }
    if (levelOption->count()) {
      int32_t value = 0;
      if (!ParseDecimal(level, value) || value < 0) {
        throw CLI::ValidationError("--level", "expected a level number from 0 to 2147483647");
      }
      options.level = value;
    }
    if (sawOption->count()) {
      int32_t value = 0;
      if (!ParseDecimal(saw, value)) {
        throw CLI::ValidationError("--saw", "expected a saw model number, 0 or more");
      }
      options.saw = value;  // the catalogue's end is checked once the content is loaded
    }
    if (sceneOption->count() && options.scene.empty()) {
      throw CLI::ValidationError("--scene", "must not be empty");
    }
    if (!size.empty() && !ParseSize(size, options.size)) {
      const std::string largest = std::to_string(kMaxScreenSide);
      throw CLI::ValidationError("--size", "expected WxH with sides from 1 to " + largest +
                                               " (the largest is " + largest + "x" + largest +
                                               "), got '" + engine::PrintableExcerpt(size) + "'");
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
