#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How one level of an autoplay run ended, as its line on standard output.
struct LevelReport {
  int32_t level = 0;  // the level number played (0 = the first)
  bool won = false;
  int32_t cubes = 0;  // the group's finds at the finish; a cube found twice counts twice
  int32_t cubesTotal = 0;
  int32_t multiple = 0;
  double money = 0.0;      // the player's money after the level
  double reward = 0.0;     // what the win paid; 0 after a loss
  int32_t saw = 0;         // the saw model the run started with
  uint64_t pricePaid = 0;  // what the shop took for it
  int32_t runners = 0;     // runners left when the group stopped
  int frames = 0;          // from the start of the run to its end
  double gameSeconds = 0.0;
  std::vector<std::string> gates;  // the kinds of the gates taken, in order (GateKinds names)

  // One line of JSON, without the line break: the level, its result, cubes, multiple, money,
  // frames and game seconds.
  std::string ToJson() const;
  // The game seconds to the millisecond, as the report writes them.
  double RoundedGameSeconds() const;
};
