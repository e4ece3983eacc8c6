// The shipped economy: the pilot plays every shipped level with every saw model as the run's saw
// (--saw K, a fresh record each) and the targets of docs/level-design.md hold on what it found.
// scripts/economy prints the same table for designers; a miss here prints it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/temp_path.h"

namespace app {
namespace {

nlohmann::json ShippedData(const std::string& name) {
  std::ifstream in(std::filesystem::path(SAWRUN_CONTENT_DIR) / "data" / (name + ".json"));
  return nlohmann::json::parse(in)["resources"];
}

struct LevelRun {
  bool won = false;
  double finds = 0.0;
  int cubesTotal = 0;
  int multiple = 0;
  double reward = 0.0;
  double seconds = 0.0;
  bool sawGate = false;  // a change-saw gate was taken
};

LevelRun Play(int level, int saw) {
  const auto dir =
      test_support::TempPath("economy-" + std::to_string(level) + "-" + std::to_string(saw));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = dir;
  options.level = level;
  options.levels = 1;
  options.saw = saw;
  options.seed = 1;
  options.report = dir / "report.json";
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgram(options), 0);
  testing::internal::GetCapturedStdout();
  std::ifstream in(*options.report);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  std::filesystem::remove_all(dir);
  LevelRun run;
  if (report.is_discarded() || report["levels"].size() != 1) {
    ADD_FAILURE() << "no report of level " << level << " with saw " << saw;
    return run;
  }
  const nlohmann::json& record = report["levels"][0];
  EXPECT_EQ(record["saw"], saw);
  EXPECT_EQ(record["pricePaid"], 0) << "a given saw is free";
  run.won = record["result"] == "win";
  run.finds = record["cubes"].get<double>();
  run.cubesTotal = record["cubesTotal"].get<int>();
  run.multiple = record["multiple"].get<int>();
  run.reward = record["reward"].get<double>();
  run.seconds = record["gameSeconds"].get<double>();
  for (const auto& gate : record["gates"]) run.sawGate = run.sawGate || gate == "ChangeSawWall";
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

class Economy {
 public:
  Economy() {
    const nlohmann::json saws = ShippedData("saws");
    m_prices.push_back(0.0);  // the starting model is free
    for (size_t k = 1; k < saws.size(); ++k) m_prices.push_back(saws[k].value("Price", 100.0));
    const int levels = static_cast<int>(ShippedData("levels").size());
    for (int level = 0; level < levels; ++level) {
      m_runs.emplace_back();
      for (int saw = 0; saw < models(); ++saw) m_runs.back().push_back(Play(level, saw));
    }
  }

  int levels() const { return static_cast<int>(m_runs.size()); }
  int models() const { return static_cast<int>(m_prices.size()); }
  const LevelRun& run(int level, int saw) const { return m_runs[level][saw]; }
  double price(int saw) const { return m_prices[saw]; }
  double Net(int level, int saw) const {
    return run(level, saw).finds + run(level, saw).reward - price(saw);
  }
  int BestBuy(int level) const {
    int best = 0;
    for (int saw = 1; saw < models(); ++saw) best = Net(level, saw) > Net(level, best) ? saw : best;
    return best;
  }
  int Dearest() const {
    return static_cast<int>(std::max_element(m_prices.begin(), m_prices.end()) - m_prices.begin());
  }

  // The money at each shop of a player who never buys.
  std::vector<double> NeverBuys() const {
    std::vector<double> money{0.0};
    for (int level = 0; level + 1 < levels(); ++level)
      money.push_back(money.back() + Net(level, 0));
    return money;
  }
  // The money at each shop of one who buys the model the level before showed the best net for
  // (the best of those it can afford), and the models bought.
  std::pair<std::vector<double>, std::vector<int>> BuysWell() const {
    std::vector<double> money{0.0};
    std::vector<int> bought;
    for (int level = 0; level < levels(); ++level) {
      int choice = 0;
      for (int saw = 0; level > 0 && saw < models(); ++saw) {
        if (price(saw) <= money.back() && Net(level - 1, saw) > Net(level - 1, choice))
          choice = saw;
      }
      bought.push_back(choice);
      if (level + 1 < levels()) money.push_back(money.back() + Net(level, choice));
    }
    return {money, bought};
  }

  std::string Table() const {
    std::string text = "level cubes | per model: finds/cube multiple net (* a saw gate taken)\n";
    char cell[64];
    for (int level = 0; level < levels(); ++level) {
      std::snprintf(cell, sizeof cell, "%5d %5d |", level + 1, run(level, 0).cubesTotal);
      text += cell;
      for (int saw = 0; saw < models(); ++saw) {
        const LevelRun& r = run(level, saw);
        std::snprintf(cell, sizeof cell, " %5.2f x%-2d%s %7.0f%s |",
                      r.finds / std::max(r.cubesTotal, 1), r.multiple, r.sawGate ? "*" : " ",
                      Net(level, saw), r.won ? "" : " lost");
        text += cell;
      }
      std::snprintf(cell, sizeof cell, " best %d, %.1f s\n", BestBuy(level), run(level, 0).seconds);
      text += cell;
    }
    return text;
  }

 private:
  std::vector<double> m_prices;
  std::vector<std::vector<LevelRun>> m_runs;
};

TEST(ShippedEconomy, MakesTheShopAChoiceAndTheRunOutAReward) {
  const Economy economy;
  SCOPED_TRACE(economy.Table());
  const int levels = economy.levels();
  const int models = economy.models();
  ASSERT_GE(models, 2);

  // The shop is a decision: the best buy changes with the level, and every offer has its level.
  std::vector<int> bestOn(models, 0);
  for (int level = 0; level < levels; ++level) ++bestOn[economy.BestBuy(level)];
  for (int saw = 0; saw < models; ++saw) {
    EXPECT_LE(bestOn[saw], levels / 2) << "model " << saw << " is the best buy too often";
    if (saw > 0) {
      EXPECT_GE(bestOn[saw], 1) << "model " << saw << " is never the best buy";
    }
  }
  std::vector<double> totals;
  for (int level = 0; level < levels; ++level) totals.push_back(economy.run(level, 0).cubesTotal);
  const double heavy = Median(totals);
  const int dearest = economy.Dearest();
  for (int level = 0; level < levels; ++level) {
    if (economy.Net(level, dearest) > economy.Net(level, 0)) {
      EXPECT_GE(totals[level], heavy) << "the dearest model pays on light level " << level + 1;
    }
  }

  // The run-out rewards the run; a dearer model raises the median multiple.
  std::vector<double> medians;
  for (int saw = 0; saw < models; ++saw) {
    std::vector<double> multiples;
    for (int level = 0; level < levels; ++level) {
      multiples.push_back(economy.run(level, saw).multiple);
    }
    medians.push_back(Median(multiples));
  }
  EXPECT_GE(medians[0], 3.0);
  EXPECT_LE(medians[0], 7.0);
  for (int saw = 1; saw < models; ++saw) EXPECT_GE(medians[saw], medians[saw - 1]) << saw;
  EXPECT_GT(medians.back(), medians[0]);
  for (int level = 0; level < levels; ++level) {
    const LevelRun& start = economy.run(level, 0);
    if (start.multiple >= 10) {
      EXPECT_TRUE(start.sawGate) << "x10 with the starting saw on level " << level + 1;
    }
  }

  // A curve: the dearest price is a goal of the first levels, and buying well keeps a choice.
  const std::vector<double> never = economy.NeverBuys();
  const auto rich = std::find_if(never.begin(), never.end(),
                                 [&](double money) { return money >= economy.price(dearest); });
  ASSERT_NE(rich, never.end()) << "a player who never buys never has the dearest price";
  const auto richLevel = rich - never.begin() + 1;
  EXPECT_GE(richLevel, 3);
  EXPECT_LE(richLevel, 6);
  const auto [money, bought] = economy.BuysWell();
  double cheapest = economy.price(1);
  for (int saw = 1; saw < models; ++saw) cheapest = std::min(cheapest, economy.price(saw));
  for (int level = 1; level < levels; ++level) {
    EXPECT_GE(money[level], cheapest) << "a good buyer at the shop of level " << level + 1;
  }
  EXPECT_GT(money.back() + economy.Net(levels - 1, bought.back()),
            never.back() + economy.Net(levels - 1, 0))
      << "buying well earns more than never buying";

  // Every run is won, in 25 to 60 game seconds; the heaviest level may take 90.
  const int heaviest =
      static_cast<int>(std::max_element(totals.begin(), totals.end()) - totals.begin());
  for (int level = 0; level < levels; ++level) {
    for (int saw = 0; saw < models; ++saw) {
      const LevelRun& r = economy.run(level, saw);
      EXPECT_TRUE(r.won) << "level " << level + 1 << " with model " << saw;
      EXPECT_GE(r.seconds, 25.0) << "level " << level + 1 << " with model " << saw;
      EXPECT_LE(r.seconds, level == heaviest ? 90.0 : 60.0)
          << "level " << level + 1 << " with model " << saw;
    }
  }
}

}  // namespace
}  // namespace app
