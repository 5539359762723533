#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Decimal digits with a leading '-' for negative numbers; no '+', no leading zeros.
std::string formatInteger(std::int32_t value);

// The number text of a real: correctly rounded to 15 significant digits (ties to even), '.' as
// the decimal separator whatever the locale, never an exponent, no trailing zeros or point.
// Infinities give "inf" and "-inf", NaN gives "nan".
std::string formatReal(double value);
// formatReal appended to out, without a text of its own.
void appendReal(std::string& out, double value);
// No text of formatReal is longer: a '-', "0." and at most 323 zeros before at most 15 digits
// (the largest doubles have 309 digits).
inline constexpr std::size_t kLongestRealText = 341;
// formatReal written at out, which has room for kLongestRealText bytes; returns the end of the
// text. The output lines are written with it in place.
char* writeReal(char* out, double value);
// formatReal by the general way alone (the library's exact decimal expansion), which the quick
// way for ordinary coordinates must always agree with.
std::string formatRealExactly(double value);

// Optional '-' or '+', then digits up to the first non-digit; no digits give 0. Leading spaces
// are not skipped. The accumulation wraps around at 32 bits.
std::int32_t parseInteger(std::string_view text);

// Lenient reading that never fails: a '-' counts only as the first character, other characters
// are skipped, a second '.' or an exponent letter ends the reading. Every step is a double
// operation ('0.3' is 0 + 3 * 0.1), so this is deliberately not strtod. The result is never NaN:
// zero and infinity keep their value whatever the exponent.
double parseReal(std::string_view text);

// The nearest whole number as a double, exact halves to the even one, for a value of magnitude
// below 2^51 (others are returned as they are): adding and taking away 1.5 * 2^52 rounds so in
// the IEEE mode every program runs in, without a call to the library.
inline double nearestWhole(double value) {
  constexpr double kRounder = 0x1.8p52;
  if (!(value < 0x1p51 && value > -0x1p51)) return value;
  return value + kRounder - kRounder;
}

// The nearest integer, exact halves to the even neighbour. NaN gives 0; values beyond the 32-bit
// range saturate at its ends.
std::int32_t roundHalfEven(double value);

}  // namespace core
