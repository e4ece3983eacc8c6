#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/pointer_event.h"

namespace engine {

struct ScriptedPointerEvent {
  int frame = 1;  // delivered when Time::frameCount() equals this (the first frame is 1)
  PointerEvent event;
};

// Timed pointer events for --input, as text, one event per line:
//
//   # frame  kind   x     y     [finger]
//   10       down   225   400
//   12       move   300   400.5
//   14       up     300   400
//   30       click  225   100          (down in frame 30, up at the same place in frame 31)
//
// Kinds: down, move, up, click. x and y are screen pixels with the origin at the bottom left;
// the finger defaults to 0 (the mouse). '#' starts a comment; blank lines are skipped. Events
// are delivered in frame order, lines of the same frame in file order.
struct InputScript {
  std::vector<ScriptedPointerEvent> events;  // sorted by frame

  // Parses `text`; on the first bad line returns nullopt with "NAME:LINE: why" in `error`.
  static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                          std::string& error);
  // One line of the format (no line break) that Parse reads back as `event`; finger 0 is left
  // out.
  static std::string FormatLine(const ScriptedPointerEvent& event);
  // Reads and parses a file; nullopt with the reason in `error`.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

}  // namespace engine
