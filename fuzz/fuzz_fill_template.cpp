// fillTemplate against a left-to-right model that holds whenever no value brings a "%" of its
// own and no text holds the private characters 0 and 1: "%%" gives "%", a %n that ends with its
// last digit and names one of the values gives that value's text, everything else stays.
// Otherwise (values that chain into later placeholders) only the absence of the private
// characters is checked.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/fill_template.h"
#include "core/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMaxValues = 4;
constexpr std::size_t kMaxInput = 256;  // chained values grow the text by a power of their count

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "i:" an integer, "r:" a real, "n:" none, anything else a text.
core::Value valueOf(std::string_view piece) {
  if (piece.starts_with("i:")) return core::Value(core::parseInteger(piece.substr(2)));
  if (piece.starts_with("r:")) return core::Value(core::parseReal(piece.substr(2)));
  if (piece.starts_with("n:")) return core::Value();
  return core::Value(piece);
}

std::string expectedFill(std::string_view templ, const std::vector<core::Value>& values) {
  std::string result;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] != '%' || i + 1 == templ.size()) {
      result += templ[i];
    } else if (templ[i + 1] == '%') {
      result += '%';
      ++i;
    } else {
      std::size_t end = i + 1;
      while (end < templ.size() && isDigit(templ[end])) ++end;
      const std::string_view number = templ.substr(i + 1, end - i - 1);
      if (number.empty() || number.front() == '0' || number.size() > 2 ||
          static_cast<std::size_t>(core::parseInteger(number)) > values.size()) {
        result += templ[i];
        continue;
      }
      result += values[static_cast<std::size_t>(core::parseInteger(number)) - 1].toText();
      i = end - 1;
    }
  }
  return result;
}

bool holdsPrivateCharacters(std::string_view text) {
  return text.find('\0') != std::string_view::npos || text.find('\1') != std::string_view::npos;
}

}  // namespace

// The input is the template, then up to four values, separated by 0x1f.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return -1;
  const auto parts = fuzz::pieces(fuzz::asText(data, size), kMaxValues + 1);
  const std::string_view templ = parts[0];
  std::vector<core::Value> values;
  bool modelHolds = !holdsPrivateCharacters(templ);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    values.push_back(valueOf(parts[i]));
    const std::string text = values.back().toText();
    modelHolds = modelHolds && text.find('%') == std::string::npos && !holdsPrivateCharacters(text);
  }

  const std::string filled = core::fillTemplate(templ, values);
  if (modelHolds) {
    fuzz::check(filled == expectedFill(templ, values), "the filled template", templ);
  } else {
    fuzz::check(filled.find('\1') == std::string::npos, "no marker is left", templ);
  }
  return 0;
}
