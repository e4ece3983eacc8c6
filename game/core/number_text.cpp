/*
 * Turns floating-point values into text by working on decimal digits. Write does the work for the
 * public functions: it prints the value in scientific form, shifts the digits to the last wanted
 * decimal place, rounds there, then splits them into whole part and fraction. The callers differ
 * in the digit count, scale and decimals they pass, and Percent0 adds its sign to finite values.
 */
#include "game/core/number_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace NumberText {
namespace {

// `value` × 10^scale, written as Decimal describes. The rounding works on the decimal digits,
// not on binary floats, so that 1.005 (stored as 1.00499999...) with 15 significant digits is
// 1.00500000000000 and rounds to 1.01.
std::string Write(double value, int significantDigits, int scale, int maxDecimals, int minDecimals,
                  bool leadingZero) {
  assert(significantDigits >= 1 && significantDigits <= 17 && "significant digits out of range");
  assert(maxDecimals >= 0 && minDecimals >= 0 && minDecimals <= maxDecimals);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  const bool negative = std::signbit(value);
  // The rounded value is `digits` × 10^shift, then read as an integer count of 10^-maxDecimals.
  std::string digits;
  int shift = 0;
  if (value != 0) {
    char buffer[64];
    // The precision counts the digits after the point, hence one less than the significant digits.
    // This step does the first rounding.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, significantDigits - 1);
    assert(result.ec == std::errc());
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
      if (text[i] != '.') digits.push_back(text[i]);
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    shift = exponent + scale + 1 - static_cast<int>(digits.size()) + maxDecimals;
  }

  std::string units;  // the value in units of 10^-maxDecimals, without leading zeros
  if (shift >= 0) {
    units = digits;
    if (!units.empty()) units.append(static_cast<std::size_t>(shift), '0');
  } else {
    // Number of digits that survive. For 2.25 with 7 digits and one decimal, "2250000" gets shift
    // -5, so 2 are kept; the next digit, 5, rounds "22" up to "23", written "2.3".
    const int kept = static_cast<int>(digits.size()) + shift;
    // With none kept, the first digit still decides: 0.5 to no decimals becomes "1". A negative
    // count means less than a tenth of a unit, which is zero.
    if (kept >= 0) {
      const bool roundUp = digits[static_cast<std::size_t>(kept)] >= '5';
      units = digits.substr(0, static_cast<std::size_t>(kept));
      if (roundUp) {
        int i = static_cast<int>(units.size()) - 1;
        while (i >= 0 && units[static_cast<std::size_t>(i)] == '9') {
          units[static_cast<std::size_t>(i)] = '0';
          --i;
        }
        // The carry ran through every digit, or there were none: "99" has become "00" and now
        // "100".
        if (i < 0) {
          units.insert(units.begin(), '1');
        } else {
          ++units[static_cast<std::size_t>(i)];
        }
      }
    }
  }
  const std::size_t firstNonZero = units.find_first_not_of('0');
  units = firstNonZero == std::string::npos ? std::string() : units.substr(firstNonZero);

  const auto decimals = static_cast<std::size_t>(maxDecimals);
  // Pads so that at least one whole digit is left: "5" with two decimals becomes "005", split into
  // "0" and "05".
  if (units.size() <= decimals) units.insert(0, decimals + 1 - units.size(), '0');
  std::string whole = units.substr(0, units.size() - decimals);
  std::string fraction = units.substr(units.size() - decimals);
  while (fraction.size() > static_cast<std::size_t>(minDecimals) && fraction.back() == '0') {
    fraction.pop_back();
  }

  const bool zero = firstNonZero == std::string::npos;
  if (!leadingZero && whole == "0" && !fraction.empty()) whole.clear();
  std::string out;
  if (negative && !zero) out.push_back('-');
  out += whole;
  if (!fraction.empty()) {
    out.push_back('.');
    out += fraction;
  }
  return out;
}

}  // namespace

std::string Decimal(double value, int significantDigits, int maxDecimals, int minDecimals,
                    bool leadingZero) {
  return Write(value, significantDigits, 0, maxDecimals, minDecimals, leadingZero);
}

std::string Percent0(float value) {
  // Scale 2 moves the decimal exponent instead of multiplying by 100, so no binary rounding error
  // is added.
  const std::string number = Write(value, kSingleDigits, 2, 0, 0, true);
  return std::isfinite(value) ? number + "%" : number;
}

std::string Percent0(double value) {
  const std::string number = Write(value, kDoubleDigits, 2, 0, 0, true);
  return std::isfinite(value) ? number + "%" : number;
}

std::string Fixed1(float value) {
  return Write(value, kSingleDigits, 0, 1, 1, true);
}
std::string Fixed1(double value) {
  return Write(value, kDoubleDigits, 0, 1, 1, true);
}

}  // namespace NumberText
