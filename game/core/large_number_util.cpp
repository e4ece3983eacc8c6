#include "game/core/large_number_util.h"

#include <cmath>

#include "game/core/number_text.h"

namespace Utility {
namespace {

constexpr std::size_t kLastUnit = 57;

// "####.##": at most two decimals, trailing zeros and a bare point dropped.
std::string Short(double value, int significantDigits, std::size_t unit) {
  return NumberText::Decimal(value, significantDigits, 2, 0, false) +
         std::string(LargeNumberUtil::unitList[unit]);
}

}  // namespace

const std::array<std::string_view, 58> LargeNumberUtil::unitList = {
    "",   "K",  "M",  "G",  "T",  "P",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai",
    "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax",
    "ay", "az", "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm",
    "bn", "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz"};

// The int and unsigned forms divide in single precision, so their quotients carry seven
// significant digits; the double form keeps fifteen.
std::string LargeNumberUtil::Format(int32_t num) {
  if (num == 0) return "0";
  auto x = static_cast<float>(num);
  std::size_t i = 0;
  if (num >= 1000) {
    do {
      x /= 1000.0f;
      ++i;
    } while (x >= 1000.0f);
  }
  return Short(x, NumberText::kSingleDigits, i);
}

std::string LargeNumberUtil::Format(uint64_t num) {
  if (num == 0) return "0";
  auto x = static_cast<float>(static_cast<double>(num));
  std::size_t i = 0;
  while (x >= 1000.0f) {
    x /= 1000.0f;
    ++i;
  }
  return Short(x, NumberText::kSingleDigits, i);
}

std::string LargeNumberUtil::Format(double num) {
  if (std::isnan(num)) return "NaN";
  if (num < 1000) return NumberText::Decimal(num, NumberText::kDoubleDigits, 0, 0, true);
  if (std::isinf(num)) return "Infinity";
  std::size_t i = 0;
  while (num >= 1000 && i < kLastUnit) {
    num /= 1000;
    ++i;
  }
  return Short(num, NumberText::kDoubleDigits, i);
}

}  // namespace Utility
