/*
 * Reads, checks and writes the text form of timed pointer events. Load vets and reads a file with
 * a size limit, then gives the text to Parse, which works line by line and stops at the first
 * error. A click is split into two events while parsing, and a final sort puts everything in the
 * frame order that playback relies on. FormatLine goes the other way, from one event to one line.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/printable_text.h"

namespace engine {
namespace {

// Far enough below the int limit that the frame + 1 of a click cannot overflow.
constexpr int kMaxFrame = 100'000'000;
constexpr int kMaxFinger = 31;
constexpr float kMaxCoordinate = 1'000'000.0f;
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits at spaces, tabs and carriage returns, so a file with CRLF line ends parses the same. The
// words are views into the line's text and live only as long as it does.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Succeeds only if the whole word is a number: "12" passes, while "12x", "+12" and a value too
// large for T fail. The result does not depend on the locale.
template <class T>
bool ReadNumber(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  auto [ptr, error] = std::from_chars(word.data(), end, value);
  return error == std::errc{} && ptr == end;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : "0";
}

}  // namespace

// A move of finger 2 to (300, 400.5) in frame 12 gives "12 move 300 400.5 2". A click has no form
// of its own here; it comes out as its down and up lines.
std::string InputScript::FormatLine(const ScriptedPointerEvent& scripted) {
  const PointerEvent& event = scripted.event;
  const char* kind = event.phase == PointerPhase::Down   ? "down"
                     : event.phase == PointerPhase::Move ? "move"
                                                         : "up";
  std::string line = std::to_string(scripted.frame) + " " + kind + " " +
                     FloatText(event.position.x) + " " + FloatText(event.position.y);
  if (event.finger != 0) line += " " + std::to_string(event.finger);
  return line;
}

// Sets `error` only on failure. Text without events, even empty text, gives a valid empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string& error) {
  InputScript script;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  size_t pos = 0;
  // With <= the rest after the last line break counts as a line too, so a final line without a
  // break is not lost. Text ending in a break yields one more, empty line, which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Cut before splitting, so a comment may follow the values on the same line without adding to
    // the word count.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    const auto words = Words(line);
    if (words.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    };
    // What the script says is quoted back only in part and made harmless for a terminal.
    auto quoted = [](std::string_view said) { return "'" + PrintableExcerpt(said) + "'"; };
    if (words.size() < 4 || words.size() > 5) {
      return fail("expected 'frame kind x y [finger]', got " + quoted(line));
    }
    int frame = 0;
    if (!ReadNumber(words[0], frame) || frame < 1 || frame > kMaxFrame) {
      return fail("the frame must be a whole number from 1, got " + quoted(words[0]));
    }
    const std::string_view kind = words[1];
    if (kind != "down" && kind != "move" && kind != "up" && kind != "click") {
      return fail("unknown kind " + quoted(kind) + " (down, move, up or click)");
    }
    float x = 0.0f;
    float y = 0.0f;
    // The number reader accepts "inf" and "nan", so finiteness is tested separately; a NaN would
    // also slip through the range comparison.
    if (!ReadNumber(words[2], x) || !ReadNumber(words[3], y) || !std::isfinite(x) ||
        !std::isfinite(y) || std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) {
      return fail("x and y must be numbers of pixels, got " + quoted(words[2]) + " " +
                  quoted(words[3]));
    }
    int finger = 0;
    if (words.size() == 5 && (!ReadNumber(words[4], finger) || finger < 0 || finger > kMaxFinger)) {
      return fail("the finger must be a whole number from 0 to " + std::to_string(kMaxFinger) +
                  ", got " + quoted(words[4]));
    }
    const glm::vec2 at{x, y};
    // "30 click 225 100" becomes a down in frame 30 and an up in frame 31, so the finger is held
    // for one frame's update.
    if (kind == "click") {
      script.events.push_back({frame, {PointerPhase::Down, finger, at}});
      script.events.push_back({frame + 1, {PointerPhase::Up, finger, at}});
    } else {
      const PointerPhase phase = kind == "down"   ? PointerPhase::Down
                                 : kind == "move" ? PointerPhase::Move
                                                  : PointerPhase::Up;
      script.events.push_back({frame, {phase, finger, at}});
    }
  }
  // Playback walks the list by index and stops at the first event of a later frame, so an unsorted
  // event would be held up. Lines may come in any order, and a click's up can precede a later line
  // of an earlier frame. The sort is stable to keep file order within a frame.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedPointerEvent& a, const ScriptedPointerEvent& b) {
                     return a.frame < b.frame;
                   });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  // A directory would read as an empty script and a FIFO without a writer would block for ever.
  std::error_code ec;
  // With `ec` passed, a failed query shows up as a type other than regular instead of an
  // exception, and is refused below.
  const auto type = std::filesystem::status(path, ec).type();
  if (type != std::filesystem::file_type::regular) {
    error = "the input script " + path +
            (type == std::filesystem::file_type::not_found ? " does not exist"
                                                           : " is not a regular file");
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the input script " + path;
    return std::nullopt;
  }
  // Reading stops one byte past the limit, so a file that grows without end is never held whole.
  std::string text;
  char chunk[64 * 1024];
  while (text.size() <= kMaxScriptBytes && file) {
    // After 256 full chunks exactly 16 MB are held and one more byte is asked for. Getting it
    // proves the file too large; a file of exactly 16 MB still loads.
    const size_t wanted = std::min(sizeof chunk, kMaxScriptBytes + 1 - text.size());
    file.read(chunk, static_cast<std::streamsize>(wanted));
    // The last read usually comes up short and ends the loop through the stream state, but the
    // bytes it did get still count.
    text.append(chunk, static_cast<size_t>(file.gcount()));
  }
  if (text.size() > kMaxScriptBytes) {
    error = "the input script " + path + " is larger than 16 MB";
    return std::nullopt;
  }
  return Parse(text, path, error);
}

}  // namespace engine
