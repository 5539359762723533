// Number text both ways: parseInteger against a plain model of sign, digits and 32-bit wrap;
// parseReal never fails and its number text has no exponent and reads back close to it; the
// number text of any double has the documented shape, at most 15 significant digits and is
// stable when read back exactly; roundHalfEven against the library's rounding; the real entry
// rule is consistent with its validity test.

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/real_entry.h"
#include "fuzz/fuzz_support.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t expectedInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) negative = text[i++] == '-';
  std::uint64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    value = (value * 10 + (text[i] - '0')) % (1ull << 32);
  if (negative) value = ((1ull << 32) - value) % (1ull << 32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// "nan", "inf", "-inf", or -?digits[.digits] with no leading zero in the whole part (other than
// a single 0), no trailing zero in the fraction and at most 15 significant digits.
void checkNumberText(const std::string& text, double value) {
  if (std::isnan(value)) return fuzz::check(text == "nan", "NaN gives nan", text);
  if (std::isinf(value)) {
    return fuzz::check(text == (value < 0 ? "-inf" : "inf"), "infinities give inf", text);
  }
  fuzz::check(!text.empty(), "a number text is not empty");
  std::string_view digits = text;
  if (digits.front() == '-') {
    fuzz::check(value < 0, "only a negative value has a minus", text);
    digits.remove_prefix(1);
  }
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  fuzz::check(!whole.empty() && (whole == "0" || whole.front() != '0'),
              "the whole part has no leading zero", text);
  for (char c : whole) fuzz::check(isDigit(c), "only digits before the point", text);
  std::size_t significant = 0;
  bool started = whole != "0";
  std::size_t trailingZeros = 0;
  for (char c : whole) {
    significant += started ? 1 : 0;
    trailingZeros = c == '0' ? trailingZeros + 1 : 0;
  }
  if (point != std::string_view::npos) {
    const std::string_view fraction = digits.substr(point + 1);
    fuzz::check(!fraction.empty() && fraction.back() != '0', "no trailing zero or point", text);
    for (char c : fraction) {
      fuzz::check(isDigit(c), "only digits after the point", text);
      started = started || c != '0';
      significant += started ? 1 : 0;
    }
  } else if (started) {
    significant -= trailingZeros;  // zeros that only fill the places of a large integer
  }
  fuzz::check(significant <= 15, "at most 15 significant digits", text);
}

void checkFormat(double value) {
  const std::string text = core::formatReal(value);
  checkNumberText(text, value);
  if (!std::isfinite(value) || value == 0) return;
  if (value > 0) {
    fuzz::check(core::formatReal(-value) == "-" + text, "a negative value is '-' and its text");
  }
  // Read back exactly, the text must give itself again: it is the correctly rounded value.
  const double back = std::strtod(text.c_str(), nullptr);
  if (std::isfinite(back)) {
    fuzz::check(core::formatReal(back) == text, "the number text reads back to itself", text);
    fuzz::check(std::fabs(back - value) <= std::fabs(value) * 1e-14,
                "the number text is within 15 digits of the value", text);
  }
}

void checkRounding(double value) {
  const std::int32_t rounded = core::roundHalfEven(value);
  if (std::isnan(value)) return fuzz::check(rounded == 0, "NaN rounds to 0");
  std::fesetround(FE_TONEAREST);
  const double nearest = std::nearbyint(value);  // ties to even in the default mode
  std::int32_t expected;
  if (nearest <= std::numeric_limits<std::int32_t>::min()) {
    expected = std::numeric_limits<std::int32_t>::min();
  } else if (nearest >= std::numeric_limits<std::int32_t>::max()) {
    expected = std::numeric_limits<std::int32_t>::max();
  } else {
    expected = static_cast<std::int32_t>(nearest);
  }
  fuzz::check(rounded == expected, "halves round to even, the ends saturate");
}

void checkEntry(std::string_view text) {
  const bool valid = core::isValidRealEntry(text);
  const core::EntryDecision decision = core::acceptRealEntry(text);
  if (valid && std::isfinite(core::parseReal(text))) {
    return fuzz::check(decision == core::EntryDecision::Accept, "valid text is accepted");
  }
  // A valid text beyond the range of a real is reverted like any unusable one.
  const bool unfinished =
      !valid && (text.empty() || core::isValidRealEntry(std::string(text) + "0"));
  fuzz::check(decision == (unfinished ? core::EntryDecision::Hold : core::EntryDecision::Revert),
              "unfinished text is held, other text reverted");
  core::RealEntryField field("20");
  const auto delivered = field.change(std::string(text), text.size());
  fuzz::check(!delivered, "nothing is delivered for invalid text");
  fuzz::check(unfinished ? field.text() == (text.empty() ? "0" : text) : field.text() == "20",
              "held text stays, reverted text returns to the last good one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);

  fuzz::check(core::parseInteger(text) == expectedInteger(text), "parseInteger", text);

  const double real = core::parseReal(text);
  checkFormat(real);
  checkRounding(real);
  // Values of ordinary size come back from their number text with at most a few rounding steps
  // of the digit-by-digit reading.
  if (std::isfinite(real) && (real == 0 || (std::fabs(real) > 1e-200 && std::fabs(real) < 1e200))) {
    const double back = core::parseReal(core::formatReal(real));
    fuzz::check(std::fabs(back - real) <= std::fabs(real) * 1e-12, "parseReal of the number text",
                text);
  }

  // The first eight bytes as any double, subnormals, infinities and NaNs included.
  if (size >= sizeof(double)) {
    double any;
    std::memcpy(&any, data, sizeof any);
    checkFormat(any);
    checkRounding(any);
  }

  checkEntry(text);
  return 0;
}
