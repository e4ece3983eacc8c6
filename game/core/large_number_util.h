#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Utility {

// Short forms of money and prices: the value divided by 1000 as often as needed, at most two
// decimals, and a suffix that says how often ("12.35K", "1.23M", "18.45aa").
class LargeNumberUtil {
 public:
  LargeNumberUtil() = delete;

  // Suffix by the number of divisions by 1000: "", "K", "M", "G", "T", "P", "aa" … "az",
  // "ba" … "bz".
  static const std::array<std::string_view, 58> unitList;

  // A negative value is written whole, without a suffix.
  static std::string Format(int32_t num);
  static std::string Format(uint64_t num);
  // Below 1000 the value is written as a whole number. From 1000^58 (1e174) on, the suffix
  // stays "bz" and the value is not divided further ("1000bz" for 1e174). NaN and infinities
  // give "NaN", "Infinity" and "-Infinity".
  static std::string Format(double num);
};

}  // namespace Utility
