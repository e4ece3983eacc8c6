#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <string_view>

#include "engine/base/printable_text.h"
#include "game/core/game_version.h"

namespace app {
namespace {

// The largest side --size takes: a screen or a screenshot of this size still fits one texture
// on most GPUs, and larger ones only exhaust memory.
constexpr int kMaxScreenSide = 8192;

// The command line as given: the flags, and the text of every option that takes a value
// (absent when the option is not given). Numbers stay text here, so that the checks below word
// the errors and take decimals only.
struct GivenOptions {
  bool headless = false;
  bool socialFail = false;
  bool autoplay = false;
  std::optional<std::string> frames;
  std::optional<std::string> scene;
  std::optional<std::string> size;
  std::optional<std::string> dataDir;
  std::optional<std::string> seed;
  std::optional<std::string> screenshot;
  std::optional<std::string> input;
  std::optional<std::string> level;
  std::optional<std::string> saw;
  std::optional<std::string> levels;
  std::optional<std::string> aim;
  std::optional<std::string> record;
  std::optional<std::string> report;
  bool checkContent = false;
  std::string checkContentDir;  // empty: the shipped content
};

// An option with one value, shown in the help as `value` (N, FILE, ...).
void AddValue(CLI::App& cli, const std::string& name, const std::string& value,
              std::optional<std::string>& text, const std::string& description) {
  cli.add_option_function<std::string>(
         name, [&text](const std::string& given) { text = given; }, description)
      ->type_name(value);
}

// Declares every option, in the order of the help and the README.
void DeclareOptions(CLI::App& cli, GivenOptions& given) {
  cli.set_version_flag("--version", kGameVersion);
  cli.add_flag("--headless", given.headless, "No window and no GL context; everything else runs");
  AddValue(cli, "--frames", "N", given.frames,
           "Run N frames on a fixed 1/60 s clock, then quit through the normal quit path");
  AddValue(cli, "--scene", "NAME", given.scene,
           "Start in this scene (for example TimerDemo) instead of the first one; PinBallStart "
           "opens the saw sandbox");
  AddValue(cli, "--size", "WxH", given.size, "Screen size (default 450x800; sides from 1 to 8192)");
  AddValue(cli, "--data-dir", "DIR", given.dataDir,
           "Where saves, the analytics log and the debug log live");
  AddValue(cli, "--seed", "N", given.seed,
           "Seed the random numbers, so that a headless run repeats exactly");
  cli.add_flag("--social-fail", given.socialFail,
               "Make the social client's start fail (exercises that path)");
  AddValue(cli, "--screenshot", "FILE", given.screenshot,
           "With --frames N: write the last frame as a PNG and exit 0");
  AddValue(cli, "--input", "FILE", given.input,
           "Replay timed pointer events, one per line: frame kind x y [finger]");
  AddValue(cli, "--level", "N", given.level,
           "Play level N (0 = the first) for this run, and the following ones after each win, "
           "whatever the saved level is; the saved level stays as it was");
  AddValue(cli, "--saw", "K", given.saw,
           "Start every run with saw model K (0 = the starting saw), given without paying; the "
           "shop offers nothing");
  cli.add_flag("--autoplay", given.autoplay, "The pilot plays, printing one JSON line per level");
  AddValue(cli, "--aim", "M", given.aim,
           "With --autoplay: once the finds reach M tenths (0-10) of the level's cubes, keep the "
           "saws off the cubes");
  AddValue(cli, "--record", "FILE", given.record,
           "With --autoplay: write the pilot's events in the --input format");
  AddValue(cli, "--report", "FILE", given.report,
           "With --autoplay: when the run ends, write a JSON report of every level that ended");
  AddValue(cli, "--levels", "N", given.levels,
           "Play N levels in a row, then quit (with --autoplay, or --input to replay)");
  cli.add_option("--check-content", given.checkContentDir,
                 "Load and check all content of DIR (default: the shipped content), then exit: 0 "
                 "when all is well, 1 otherwise")
      ->type_name("[DIR]")
      ->expected(0, 1);
}

// A whole decimal number and nothing else: no sign, no "0x", no spaces.
template <class T>
bool ParseDecimal(std::string_view text, T& value) {
  // The empty test must come first, since front() needs a character. The digit test is what
  // refuses "-5", which from_chars would accept for a signed type.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The first half fails when the number does not fit T, the second when text is left over: "12a"
  // parses as 12 but stops before the "a".
  return error == std::errc{} && stop == end;
}

// The option's number from `lowest` to `highest`; a usage error saying `expected` otherwise.
template <class T>
std::optional<T> DecimalIn(const char* name, const std::optional<std::string>& text, T lowest,
                           T highest, const char* expected) {
  if (!text) return std::nullopt;
  T value{};
  if (!ParseDecimal(*text, value) || value < lowest || value > highest) {
    throw CLI::ValidationError(name, expected);
  }
  return value;
}

std::optional<int> Frames(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int count = 0;
  if (ParseDecimal(*text, count)) return count;
  const bool digitsOnly = !text->empty() && text->find_first_not_of("0123456789") == text->npos;
  throw CLI::ValidationError("--frames", digitsOnly
                                             ? "at most 2147483647 frames"
                                             : "expected a whole number of frames, 0 or more");
}

// "450x800" with both sides between 1 and kMaxScreenSide.
glm::ivec2 Size(const std::string& text) {
  const size_t x = text.find('x');
  int w = 0;
  int h = 0;
  const bool read = x != std::string::npos && ParseDecimal(text.substr(0, x), w) &&
                    ParseDecimal(text.substr(x + 1), h);
  if (!read || w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
    const std::string largest = std::to_string(kMaxScreenSide);
    throw CLI::ValidationError("--size", "expected WxH with sides from 1 to " + largest +
                                             " (the largest is " + largest + "x" + largest +
                                             "), got '" + engine::PrintableExcerpt(text) + "'");
  }
  return {w, h};
}

std::optional<std::string> NonEmpty(const char* name, const std::optional<std::string>& text) {
  if (text && text->empty()) throw CLI::ValidationError(name, "must not be empty");
  return text;
}

std::optional<std::filesystem::path> PathOf(const char* name,
                                            const std::optional<std::string>& text) {
  if (!NonEmpty(name, text)) return std::nullopt;
  return std::filesystem::path(*text);
}

// An option that only the pilot's runs take.
void NeedsAutoplay(const char* name, bool given, const GivenOptions& options) {
  if (given && !options.autoplay) throw CLI::ValidationError(name, "needs --autoplay");
}

// Checks every option and builds the program's options; a bad one throws a usage error.
ProgramOptions CheckedOptions(const GivenOptions& given) {
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  ProgramOptions options;
  options.headless = given.headless;
  options.socialFail = given.socialFail;
  options.autoplay = given.autoplay;
  options.frames = Frames(given.frames);
  options.levels = DecimalIn("--levels", given.levels, 1, kMaxInt,
                             "expected a whole number of levels, 1 or more");
  options.aim =
      DecimalIn("--aim", given.aim, 0, 10, "expected a whole number of tenths from 0 to 10");
  NeedsAutoplay("--aim", options.aim.has_value(), given);
  options.record = PathOf("--record", given.record);
  NeedsAutoplay("--record", options.record.has_value(), given);
  options.report = PathOf("--report", given.report);
  NeedsAutoplay("--report", options.report.has_value(), given);
  options.seed = DecimalIn<uint32_t>("--seed", given.seed, 0, std::numeric_limits<uint32_t>::max(),
                                     "expected a whole number from 0 to 4294967295");
  options.level = DecimalIn<int32_t>("--level", given.level, 0, kMaxInt,
                                     "expected a level number from 0 to 2147483647");
  // The catalogue's end is checked once the content is loaded.
  options.saw =
      DecimalIn<int32_t>("--saw", given.saw, 0, kMaxInt, "expected a saw model number, 0 or more");
  options.scene = NonEmpty("--scene", given.scene).value_or("");
  if (given.size) options.size = Size(*given.size);
  options.dataDir = PathOf("--data-dir", given.dataDir);
  options.screenshot = PathOf("--screenshot", given.screenshot);
  if (options.screenshot && options.headless) {
    throw CLI::ValidationError("--screenshot", "needs a window: drop --headless");
  }
  options.inputScript = PathOf("--input", given.input);
  options.checkContent = given.checkContent;
  options.checkContentDir = given.checkContentDir;
  return options;
}

}  // namespace

std::variant<ProgramOptions, int> ParseCommandLine(const std::vector<std::string>& args,
                                                   std::ostream& out, std::ostream& err) {
  CLI::App cli{"sawrun: steer a group of runners carrying spinning saws down a track.", "sawrun"};
  GivenOptions given;
  DeclareOptions(cli, given);
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
    given.checkContent = cli.count("--check-content") > 0;
    return CheckedOptions(given);
  } catch (const CLI::ParseError& error) {
    const int code = cli.exit(error, out, err);
    return code == 0 ? 0 : kExitUsage;
  }
}

}  // namespace app
