#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace core {

std::string formatInteger(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

// The general way, for any double: the exact decimal expansion rounded by the library.
void appendRealExactly(std::string& out, double value) {
  // Any decimal of at most 15 significant digits survives the trip through a double, so when
  // the shortest text that reads back as this double has at most 15 of them, it is the
  // correctly rounded one, and fixed notation writes it without an exponent.
  {
    char shortest[400];
    const auto result =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (result.ec == std::errc()) {
      const std::string_view text(shortest, static_cast<std::size_t>(result.ptr - shortest));
      std::size_t significant = 0;
      bool leading = true;
      for (char c : text) {
        if (c == '.' || (leading && c == '0')) continue;
        leading = false;
        ++significant;
      }
      // Trailing zeros of a whole number are not significant digits.
      if (text.find('.') == std::string_view::npos) {
        for (auto it = text.rbegin(); it != text.rend() && *it == '0'; ++it) --significant;
      }
      if (significant <= 15) {
        out.append(text);
        return;
      }
    }
  }

  // to_chars rounds the exact binary value correctly, ties to even, without the locale:
  // "d.dddddddddddddde±x" with 15 significant digits.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits;
  digits.reserve(15);
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  const int wholeDigits = exponent + 1;  // digits before the point of the rounded value

  if (wholeDigits >= 15) {
    out.append(digits).append(static_cast<std::size_t>(wholeDigits - 15), '0');
    return;
  }
  std::string text;
  if (wholeDigits <= 0) {
    text = "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + digits;
  } else {
    text = digits.substr(0, static_cast<std::size_t>(wholeDigits)) + "." +
           digits.substr(static_cast<std::size_t>(wholeDigits));
  }
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  out.append(text);
}

// 10^0 .. 10^22: every one is exactly a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The quick way for the positive values a run writes (coordinates from 1e-8 to below 1e15):
// the value times an exact power of ten is the 15-digit integer D up to one rounding of the
// product, which is at most 1/16 for products below 1e15. So D is the product rounded to the
// nearest integer unless the product lies near a half, which is left to the general way, as is
// every other value. False when nothing was appended.
bool appendRealQuickly(std::string& out, double value) {
  if (!(value >= 1e-8 && value < 1e15)) return false;
  int exponent = 14;  // 10^exponent <= value, as far as the doubles tell
  while (exponent > -8 &&
         value < (exponent >= 0 ? kExactPowersOfTen[exponent] : 1 / kExactPowersOfTen[-exponent]))
    --exponent;
  const double product = value * kExactPowersOfTen[14 - exponent];
  const double below = std::floor(product);
  const double fraction = product - below;
  if (fraction > 0.375 && fraction < 0.625) return false;
  auto digits = static_cast<std::uint64_t>(below) + (fraction > 0.5 ? 1 : 0);
  if (digits < 100'000'000'000'000u) return false;
  if (digits >= 1'000'000'000'000'000u) {
    if (digits != 1'000'000'000'000'000u || exponent == 14) return false;
    digits /= 10;  // rounded up to the next power of ten
    ++exponent;
  }
  char text[15];
  for (int i = 14; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  int last = 14;
  const int wholeDigits = exponent + 1;
  const int firstFraction = wholeDigits > 0 ? wholeDigits : 0;
  while (last >= firstFraction && text[last] == '0') --last;
  if (wholeDigits <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-wholeDigits), '0');
    out.append(text, static_cast<std::size_t>(last) + 1);
    return true;
  }
  out.append(text, static_cast<std::size_t>(wholeDigits));
  if (last >= wholeDigits) {
    out.push_back('.');
    out.append(text + wholeDigits, static_cast<std::size_t>(last + 1 - wholeDigits));
  }
  return true;
}

}  // namespace

void appendReal(std::string& out, double value) {
  if (std::isnan(value)) {
    out.append("nan");
    return;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "-inf" : "inf");
    return;
  }
  if (value == 0) {
    out.push_back('0');
    return;
  }
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }
  if (!appendRealQuickly(out, value)) appendRealExactly(out, value);
}

std::string formatReal(double value) {
  std::string text;
  appendReal(text, value);
  return text;
}

std::string formatRealExactly(double value) {
  if (!std::isfinite(value) || value == 0) return formatReal(value);
  std::string text = value < 0 ? "-" : "";
  appendRealExactly(text, std::fabs(value));
  return text;
}

std::int32_t parseInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint32_t accumulated = 0;  // unsigned, so the wrap-around is defined
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    accumulated = accumulated * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (negative) accumulated = 0u - accumulated;
  return static_cast<std::int32_t>(accumulated);
}

namespace {

// 10^power by repeated squaring of 10; a negative power gives the reciprocal.
double powerOfTen(std::int32_t power) {
  std::uint32_t remaining =
      power < 0 ? 0u - static_cast<std::uint32_t>(power) : static_cast<std::uint32_t>(power);
  double result = 1;
  double square = 10;
  while (remaining != 0) {
    if (remaining & 1u) result *= square;
    square *= square;
    remaining >>= 1;
  }
  return power < 0 ? 1 / result : result;
}

}  // namespace

double parseReal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  double r = 0;
  bool inFraction = false;
  double multiplier = 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      const double digit = c - '0';
      if (inFraction) {
        multiplier = multiplier * 0.1;
        r = r + digit * multiplier;
      } else {
        r = r * 10 + digit;
      }
    } else if (c == '.') {
      if (inFraction) break;
      inFraction = true;
    } else if (c == 'E' || c == 'e') {
      // Zero and infinity stay as they are whatever the power, so the result is never NaN
      // ('0e400' would be 0 x infinity): a NaN canvas size would let every point through.
      if (r != 0 && std::isfinite(r)) r = r * powerOfTen(parseInteger(text.substr(i + 1)));
      break;
    }
  }
  return negative ? -r : r;
}

std::int32_t roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // nearbyint rounds in the current mode, which the programs never change from to-nearest,
  // ties to even; it is one instruction where floor, a subtraction and fmod were several.
  const double rounded = std::nearbyint(value);
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (rounded <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace core
