/*
 * Checks the texts that NumberText makes for percentages and one-decimal numbers, from rounding at
 * the halves to non-finite input. The tables compare whole strings, so a stray minus sign or a
 * missing zero fails too. A second fixture switches the process to a comma locale and repeats some
 * of the conversions, LargeNumberUtil's among them, to show that the texts do not depend on the
 * locale.
 */
#include "game/core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "game/core/large_number_util.h"

namespace {

TEST(NumberText, PercentMultipliesByAHundredAndRoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* expected;
  };
  // 0.005 becomes 0.5 percent and rounds up to 1, while 0.0049 stays at 0. A negative that rounds
  // to nothing loses its sign: -0.004 gives "0%", not "-0%".
  const Case cases[] = {
      {0.0, "0%"},    {0.01, "1%"},  {0.005, "1%"},     {0.0049, "0%"},  {0.5, "50%"},
      {0.905, "91%"}, {1.0, "100%"}, {12.345, "1235%"}, {-0.25, "-25%"}, {-0.004, "0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::Percent0(c.value), c.expected) << c.value;
}

TEST(NumberText, SinglePrecisionPercentCountsEachStepOfAHundredthAsOneWholePercent) {
  // A progress counted up in single precision drifts off the hundredths; seven significant
  // digits bring it back.
  float progress = 0.0f;
  for (int step = 1; step <= 91; ++step) {
    progress += 0.01f;
    ASSERT_EQ(NumberText::Percent0(progress), std::to_string(step) + "%") << progress;
  }
}

TEST(NumberText, FixedOneKeepsExactlyOneDecimal) {
  struct Case {
    double value;
    const char* expected;
  };
  // 9.95 is stored slightly below its decimal value, so rounding the stored bits would give 9.9;
  // the expected "10.0" needs the decimal digits, and the carry adds a digit.
  const Case cases[] = {
      {0.0, "0.0"},  {3.0, "3.0"},   {2.25, "2.3"},   {2.35, "2.4"},  {4.96, "5.0"},
      {0.05, "0.1"}, {-0.04, "0.0"}, {-2.25, "-2.3"}, {9.95, "10.0"}, {1234.56, "1234.6"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::Fixed1(c.value), c.expected) << c.value;
  EXPECT_EQ(NumberText::Fixed1(4.05f), "4.1");  // 4.05f is 4.0499999523..., 4.050000 in 7 digits
}

TEST(NumberText, NonFiniteValuesGiveAWordAndNoSign) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NumberText::Percent0(nan), "NaN");
  EXPECT_EQ(NumberText::Percent0(inf), "Infinity");
  EXPECT_EQ(NumberText::Fixed1(-inf), "-Infinity");
  EXPECT_EQ(NumberText::Fixed1(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

// A locale whose decimal point is a comma, for the process while a test runs.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null name only asks for the current locale. The answer is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    m_oldC = std::setlocale(LC_ALL, nullptr);
    // The new locale owns the facet, so nothing deletes it here. A locale built from a facet has
    // no name and cannot be relied on to change the C locale, which the loop below sets
    // separately.
    m_oldCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8"}) {
      // Which names exist depends on the system, so the first one that is both accepted and really
      // uses a comma wins.
      if (std::setlocale(LC_ALL, name) != nullptr &&
          std::string(std::localeconv()->decimal_point) == ",") {
        m_cLocale = true;
        break;
      }
    }
  }
  void TearDown() override {
    std::setlocale(LC_ALL, m_oldC.c_str());
    std::locale::global(m_oldCpp);
  }

  bool m_cLocale = false;

 private:
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::string m_oldC;
  std::locale m_oldCpp;
};

TEST_F(CommaLocale, NumberTextsKeepThePointAndNoThousandsSeparator) {
  EXPECT_EQ(NumberText::Fixed1(1234.56), "1234.6");
  EXPECT_EQ(NumberText::Percent0(12.345), "1235%");
  EXPECT_EQ(Utility::LargeNumberUtil::Format(12345), "12.35K");
  EXPECT_EQ(Utility::LargeNumberUtil::Format(uint64_t{1500}), "1.5K");
  EXPECT_EQ(Utility::LargeNumberUtil::Format(123456789012.0), "123.46G");
  EXPECT_EQ(Utility::LargeNumberUtil::Format(-123456.7), "-123457");
  // The skip comes after the expectations, so they have already been checked against the C++
  // locale.
  if (!m_cLocale) {
    GTEST_SKIP() << "no C locale with a comma decimal point is installed; only the C++ global "
                    "locale had one";
  }
}

}  // namespace
