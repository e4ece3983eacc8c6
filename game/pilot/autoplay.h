#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/input_script.h"
#include "game/pilot/level_report.h"

// What the command line asks of an autoplay run.
struct AutoplayOptions {
  bool pilot = false;         // the pilot plays; without it, recorded input may
  std::optional<int> levels;  // quit after this many levels; none: play on
  std::optional<int> aim;     // the pilot's aim in tenths of the level's cubes
  std::function<void(const LevelReport&)> onLevelEnd;
  std::function<void(const engine::ScriptedPointerEvent&)> onPilotEvent;
};

// Puts the level watch (and the pilot, when asked) on an object that lives through every scene.
void StartAutoplay(const AutoplayOptions& options);
