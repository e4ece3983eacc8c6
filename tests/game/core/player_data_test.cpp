/*
 * Tests the conversion between PlayerData and its JSON record without a store or a proxy:
 * ReadRecord fills the struct and reports each unusable field, and ToRecord is its inverse.
 */
#include "game/core/player_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// JSON text cannot hold them, but a store may still hand over a non-finite number.
TEST(PlayerData, NonFiniteMoneyTakesItsDefaultAndIsReported) {
  for (const double money :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(money);
    PlayerData data;
    std::vector<std::string> problems;
    // The JSON value is built in memory because dumping it would turn the number into null. Level
    // 4 shows that one bad field does not cost its neighbour.
    ReadRecord(nlohmann::json{{"Money", money}, {"Level", 4}}, data, problems);
    EXPECT_EQ(data.Money, 1000);
    EXPECT_EQ(data.Level, 4);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Money"), std::string::npos) << problems[0];
  }
}

TEST(PlayerData, ReadingItsOwnRecordBackGivesTheSameValues) {
  PlayerData saved;
  saved.Music = false;
  saved.Sound = true;
  saved.Vibrate = false;
  saved.Money = -0.000123;
  saved.Level = 2147483647;
  PlayerData loaded;
  std::vector<std::string> problems;
  // Going through dump and parse tests the text form as well, including a small negative fraction
  // and the largest level.
  ReadRecord(nlohmann::json::parse(ToRecord(saved).dump()), loaded, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(loaded.Music, saved.Music);
  EXPECT_EQ(loaded.Sound, saved.Sound);
  EXPECT_EQ(loaded.Vibrate, saved.Vibrate);
  EXPECT_EQ(loaded.Money, saved.Money);
  EXPECT_EQ(loaded.Level, saved.Level);
}

}  // namespace
