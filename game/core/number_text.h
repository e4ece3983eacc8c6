#pragma once

#include <string>

// Numbers written for the screens. Every number text of the game goes through here, so that
// they all use '.' as the decimal point and no thousands separators, whatever the process
// locale.
namespace NumberText {

// Significant digits a value is rounded to before its decimals are: what single and double
// precision hold.
inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

// `value` rounded first to `significantDigits`, then to `maxDecimals` places, halves away
// from zero. Trailing zeros of the decimals are dropped down to `minDecimals`, and the point
// with them. Without `leadingZero` a value below one starts at the point (".5"). A value that
// rounds to zero has no minus sign. NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string Decimal(double value, int significantDigits, int maxDecimals, int minDecimals,
                    bool leadingZero);

// A whole percentage, "{0:P0}": 0.29f gives "29%", 1 gives "100%"; no space before the sign.
std::string Percent0(float value);
std::string Percent0(double value);

// One decimal, "{0:0.0}": 2.25 gives "2.3", 3 gives "3.0".
std::string Fixed1(float value);
std::string Fixed1(double value);

}  // namespace NumberText
