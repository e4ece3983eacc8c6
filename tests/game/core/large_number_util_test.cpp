#include "game/core/large_number_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using Utility::LargeNumberUtil;

// One row per input; an overload whose column is empty does not take that input.
struct Row {
  std::optional<int32_t> asInt;
  std::optional<uint64_t> asUnsigned;
  std::optional<double> asDouble;
  const char* expected;
};

constexpr uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();

const Row kWorkedResults[] = {
    {0, 0, 0.0, "0"},
    {999, 999, 999.0, "999"},
    {1000, 1000, 1000.0, "1K"},
    {1500, 1500, 1500.0, "1.5K"},
    {12345, 12345, 12345.0, "12.35K"},
    {999999, 999999, 999999.0, "1000K"},
    {1000000, 1000000, 1000000.0, "1M"},
    {1234567, 1234567, 1234567.0, "1.23M"},
    {{}, {}, 123456789012.0, "123.46G"},
    {2147483647, {}, {}, "2.15G"},
    {{}, kMaxU64, {}, "18.45aa"},
    {{}, {}, 1e15, "1P"},
    {{}, {}, 1e18, "1aa"},
    {{}, {}, 999.4, "999"},
};

void ExpectRow(const Row& row) {
  if (row.asInt) {
    EXPECT_EQ(LargeNumberUtil::Format(*row.asInt), row.expected) << "int " << *row.asInt;
  }
  if (row.asUnsigned) {
    EXPECT_EQ(LargeNumberUtil::Format(*row.asUnsigned), row.expected)
        << "uint64 " << *row.asUnsigned;
  }
  if (row.asDouble) {
    EXPECT_EQ(LargeNumberUtil::Format(*row.asDouble), row.expected) << "double " << *row.asDouble;
  }
}

TEST(LargeNumberUtil, GivesTheWorkedResultsInEveryOverloadThatTakesTheInput) {
  for (const Row& row : kWorkedResults) ExpectRow(row);
}

const Row kEdgeCases[] = {
    // Below 1000 a double is rounded to a whole number, halves away from zero.
    {{}, {}, 0.4, "0"},
    {{}, {}, 0.5, "1"},
    {{}, {}, 2.5, "3"},
    {{}, {}, 999.5, "1000"},
    {{}, {}, 999.6, "1000"},
    {{}, {}, -0.4, "0"},
    {{}, {}, -1.5, "-2"},
    {{}, {}, -123456.7, "-123457"},
    {{}, {}, -1e20, "-100000000000000000000"},
    // A negative int is never divided; the single-precision step keeps seven digits.
    {-1, {}, {}, "-1"},
    {-999999, {}, {}, "-999999"},
    {-1234567, {}, {}, "-1234567"},
    {std::numeric_limits<int32_t>::min(), {}, {}, "-2147484000"},
    // The rounding to two decimals works on the decimal digits: 1.005 is stored as
    // 1.00499999999999989..., which fifteen significant digits make 1.005, rounded up.
    {1005, 1005, 1005.0, "1.01K"},
    {1004, 1004, 1004.0, "1K"},
    {999499, 999499, 999499.0, "999.5K"},
    {{}, {}, 999994999.0, "999.99M"},
    {{}, {}, 999995000.0, "1000M"},
    // The quotient is compared unrounded, so it may be written as 1000 with the smaller suffix.
    {{}, 999999999999999999ull, {}, "1aa"},
    {{}, {}, 999999999999.0, "1000G"},
};

TEST(LargeNumberUtil, RoundsHalvesAwayFromZeroAndWritesNegativesWhole) {
  for (const Row& row : kEdgeCases) ExpectRow(row);
}

TEST(LargeNumberUtil, ExactPowersOfAThousandGiveOneAndTheirSuffix) {
  uint64_t power = 1;
  for (std::size_t n = 1; n <= 6; ++n) {
    power *= 1000;
    const std::string expected = "1" + std::string(LargeNumberUtil::unitList[n]);
    if (n <= 3) {
      EXPECT_EQ(LargeNumberUtil::Format(static_cast<int32_t>(power)), expected);
    }
    EXPECT_EQ(LargeNumberUtil::Format(power), expected);
    EXPECT_EQ(LargeNumberUtil::Format(static_cast<double>(power)), expected);
  }
  // 1e21 is the largest power of a thousand that a double holds exactly.
  EXPECT_EQ(LargeNumberUtil::Format(1e21), "1ab");
}

TEST(LargeNumberUtil, UnitListHoldsTheFiftyEightSuffixesInOrder) {
  const auto& units = LargeNumberUtil::unitList;
  ASSERT_EQ(units.size(), 58u);
  EXPECT_EQ(units[0], "");
  EXPECT_EQ(units[1], "K");
  EXPECT_EQ(units[2], "M");
  EXPECT_EQ(units[3], "G");
  EXPECT_EQ(units[4], "T");
  EXPECT_EQ(units[5], "P");
  for (std::size_t letter = 0; letter < 26; ++letter) {
    const char second = static_cast<char>('a' + letter);
    EXPECT_EQ(units[6 + letter], std::string({'a', second}));
    EXPECT_EQ(units[32 + letter], std::string({'b', second}));
  }
}

TEST(LargeNumberUtil, DoubleFormStopsAtTheLastSuffixAndSurvivesNonFiniteValues) {
  // Every suffix up to the last is reached, and the value is not divided past it.
  EXPECT_EQ(LargeNumberUtil::Format(1.5e171), "1.5bz");
  EXPECT_EQ(LargeNumberUtil::Format(9.99e173), "999bz");
  EXPECT_EQ(LargeNumberUtil::Format(1e174), "1000bz");
  EXPECT_EQ(LargeNumberUtil::Format(2.5e177), "2500000bz");
  const std::string largest = LargeNumberUtil::Format(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.substr(0, 15), "179769313486232");
  EXPECT_EQ(largest.size(), 138u + 2u);
  EXPECT_EQ(largest.substr(largest.size() - 2), "bz");

  EXPECT_EQ(LargeNumberUtil::Format(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(LargeNumberUtil::Format(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(LargeNumberUtil::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
}

}  // namespace
