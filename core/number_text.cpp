#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// 5^0 .. 5^22.
constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, 23> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();

// Two digits at a time: the text of 0 to 99, two bytes each.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A text of at most four bytes: the coordinates' whole parts and fractions are looked up, not
// worked out digit by digit.
struct ShortText {
  char text[4];
  std::uint8_t length;
};

// The whole numbers 0 to 999 as text.
constexpr auto kWholeTexts = [] {
  std::array<ShortText, 1000> texts{};
  for (std::size_t n = 0; n < texts.size(); ++n) {
    ShortText& text = texts[n];
    if (n >= 100) text.text[text.length++] = static_cast<char>('0' + n / 100);
    if (n >= 10) text.text[text.length++] = static_cast<char>('0' + n / 10 % 10);
    text.text[text.length++] = static_cast<char>('0' + n % 10);
  }
  return texts;
}();

// The fractions 0.000 to 0.999 as written after a whole part: ".5", ".25", ".125"; nothing for 0.
constexpr auto kFractionTexts = [] {
  std::array<ShortText, 1000> texts{};
  for (std::size_t n = 1; n < texts.size(); ++n) {
    ShortText& text = texts[n];
    text.text[0] = '.';
    text.text[1] = static_cast<char>('0' + n / 100);
    text.text[2] = static_cast<char>('0' + n / 10 % 10);
    text.text[3] = static_cast<char>('0' + n % 10);
    text.length = n % 10 != 0 ? 4 : n % 100 != 0 ? 3 : 2;
  }
  return texts;
}();

// A normal positive value times 10^power (0 to 22) rounded to the nearest integer, exact halves
// to the even one, without any rounding on the way: the value is m * 2^e with m below 2^53, so
// the product is m * 5^power * 2^(e + power), and m * 5^power fits in 128 bits. The product
// must be below 2^64.
__extension__ typedef unsigned __int128 Wide;  // GCC's and clang's 128-bit integer

std::uint64_t roundedTimesPowerOfTen(double value, int power) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = static_cast<int>(bits >> 52) - 1075 + power;
  const Wide product = static_cast<Wide>(m) * kPowersOfFive[static_cast<std::size_t>(power)];
  if (shift >= 0) return static_cast<std::uint64_t>(product << shift);
  if (shift < -127) return 0;
  const Wide whole = product >> -shift;
  const Wide rest = product - (whole << -shift);
  const Wide half = Wide{1} << (-shift - 1);
  const bool up = rest > half || (rest == half && (whole & 1) != 0);
  return static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
}

// The quick way for the positive values a run writes (coordinates from 1e-8 to below 1e15): the
// 15 digits are the value times 10^(14 - exponent) rounded exactly, exponent being the power of
// ten of the value's first digit. Every other value is left to the general way (nullptr).
char* writeRealQuickly(char* out, double value) {
  if (!(value >= 1e-8 && value < 1e15)) return nullptr;
  // The power of ten of the first digit is that of the value's power of two (times log10 2,
  // as 1233 / 4096), or one more.
  const int twos = static_cast<int>(std::bit_cast<std::uint64_t>(value) >> 52) - 1023;
  int exponent = std::max(-8, (twos * 1233) >> 12);
  auto digits = roundedTimesPowerOfTen(value, 14 - exponent);
  if (digits > 1'000'000'000'000'000u) {
    ++exponent;
    digits = roundedTimesPowerOfTen(value, 14 - exponent);
  }
  if (digits == 1'000'000'000'000'000u) {
    if (exponent == 14) return nullptr;
    digits /= 10;  // rounded up to the next power of ten
    ++exponent;
  }
  if (digits < 100'000'000'000'000u || digits >= 1'000'000'000'000'000u) return nullptr;
  char text[16];
  for (int i = 14; i > 0; i -= 2) {
    std::memcpy(text + i - 1, kPairs + 2 * (digits % 100), 2);
    digits /= 100;
  }
  text[0] = static_cast<char>('0' + digits);
  int last = 14;
  const int wholeDigits = exponent + 1;
  const int firstFraction = wholeDigits > 0 ? wholeDigits : 0;
  while (last >= firstFraction && text[last] == '0') --last;
  if (wholeDigits <= 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -wholeDigits, '0');
    return std::copy_n(text, last + 1, out);
  }
  out = std::copy_n(text, wholeDigits, out);
  if (last >= wholeDigits) {
    *out++ = '.';
    out = std::copy_n(text + wholeDigits, last + 1 - wholeDigits, out);
  }
  return out;
}

// The quicker way for a positive value within a few units in the last place of a number of
// thousandths k / 1000 (a coordinate of a font, or one the writer's hand rounded), below 10^12.
// scaled, the value times 1000 rounded, lies within 2^-53 * scaled of the exact product; with
// |scaled - k| at most 2^-52 * scaled, the value lies within 3.4e-16 of itself of k / 1000,
// nearer than half a unit of its 15th significant digit (at least 5e-16 of it): formatReal's
// text is k / 1000's. The test needs no division. nullptr for every other value.
char* writeThousandths(char* out, double value) {
  if (!(value >= 0.001 && value < 1e12)) return nullptr;
  const double scaled = value * 1000;
  const double thousandths = nearestWhole(scaled);
  const double off = scaled - thousandths;
  const double most = scaled * 0x1p-52;
  if (off > most || -off > most) return nullptr;
  const auto k = static_cast<std::uint64_t>(thousandths);
  const std::uint64_t whole = k / 1000;
  if (whole < 1000) {
    // Four bytes copied whole: within the room, and what lies past the length is not text.
    const ShortText& text = kWholeTexts[whole];
    std::memcpy(out, text.text, sizeof text.text);
    out += text.length;
  } else {
    out = std::to_chars(out, out + 20, whole).ptr;
  }
  const ShortText& fraction = kFractionTexts[k - whole * 1000];
  std::memcpy(out, fraction.text, sizeof fraction.text);
  return out + fraction.length;
}

// Every value but the positive thousandths: kept apart, so that the quickest way, taken for
// nearly every coordinate, sets up nothing the others need.
[[gnu::noinline]] char* writeOtherReal(char* out, double value) {
  const auto copy = [out](std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
  };
  if (std::isnan(value)) return copy("nan");
  if (std::isinf(value)) return copy(value < 0 ? "-inf" : "inf");
  if (value == 0) return copy("0");
  if (value < 0) {
    *out++ = '-';
    value = -value;
    if (char* end = writeThousandths(out, value)) return end;
  }
  if (char* end = writeRealQuickly(out, value)) return end;
  std::string text;
  appendRealExactly(text, value);
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

char* writeReal(char* out, double value) {
  if (char* end = writeThousandths(out, value)) return end;
  return writeOtherReal(out, value);
}

void appendReal(std::string& out, double value) {
  char text[kLongestRealText];
  out.append(text, writeReal(text, value));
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
  const double rounded = nearestWhole(value);
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (rounded <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace core
