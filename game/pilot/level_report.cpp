/*
 * Writes a level's figures as compact JSON and rounds its time.
 */
#include "game/pilot/level_report.h"

#include <nlohmann/json.hpp>

std::string LevelReport::ToJson() const {
  nlohmann::ordered_json line;
  line["level"] = level;
  line["result"] = won ? "win" : "lose";
  line["cubes"] = cubes;
  line["cubesTotal"] = cubesTotal;
  line["multiple"] = multiple;
  line["money"] = money;
  line["frames"] = frames;
  line["gameSeconds"] = RoundedGameSeconds();
  return line.dump();
}

// Adding 0.5 before the cut to an integer rounds to the nearest: 12.3456 s becomes 12346.1, then
// 12346, then 12.346.
double LevelReport::RoundedGameSeconds() const {
  // Milliseconds are enough, and keep the output free of float noise.
  return static_cast<double>(static_cast<int64_t>(gameSeconds * 1000.0 + 0.5)) / 1000.0;
}
