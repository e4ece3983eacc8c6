#include "game/pilot/autoplay_report.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json Record(const LevelReport& level) {
  nlohmann::ordered_json record;
  record["level"] = level.level;
  record["result"] = level.won ? "win" : "lose";
  record["cubes"] = level.cubes;
  record["cubesTotal"] = level.cubesTotal;
  record["multiple"] = level.multiple;
  record["reward"] = level.reward;
  record["saw"] = level.saw;
  record["pricePaid"] = level.pricePaid;
  record["runners"] = level.runners;
  record["gameSeconds"] = level.RoundedGameSeconds();
  record["frames"] = level.frames;
  record["gates"] = level.gates;
  return record;
}

}  // namespace

std::string AutoplayReportJson(const std::vector<LevelReport>& levels) {
  // Starts as an explicit array, so a run with no levels writes [] and not null.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  int64_t wins = 0;
  int64_t cubes = 0;
  int64_t cubesTotal = 0;
  double reward = 0.0;
  double gameSeconds = 0.0;
  int64_t frames = 0;
  for (const LevelReport& level : levels) {
    records.push_back(Record(level));
    wins += level.won ? 1 : 0;
    cubes += level.cubes;
    cubesTotal += level.cubesTotal;
    reward += level.reward;
    gameSeconds += level.RoundedGameSeconds();
    frames += level.frames;
  }
  nlohmann::ordered_json totals;
  totals["levels"] = levels.size();
  totals["wins"] = wins;
  // The count is unsigned, so it is made signed before the subtraction; 5 levels with 3 wins give
  // 2 losses.
  totals["losses"] = static_cast<int64_t>(levels.size()) - wins;
  totals["cubes"] = cubes;
  totals["cubesTotal"] = cubesTotal;
  totals["reward"] = reward;
  // Summed from the rounded figures, so that the totals agree with the records.
  totals["gameSeconds"] =
      static_cast<double>(static_cast<int64_t>(gameSeconds * 1000.0 + 0.5)) / 1000.0;
  totals["frames"] = frames;
  nlohmann::ordered_json report;
  report["levels"] = std::move(records);
  report["totals"] = std::move(totals);
  return report.dump(2) + "\n";
}
