// matchMask against a table-driven reference match ('*' any run, '?' one character, '#' one
// digit, the rest itself, letters folded with the Windows-1251 lower-case table), with and
// without ignoring case.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1251.h"
#include "core/match_mask.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMaxLength = 256;  // the reference takes text length times mask length

bool expectedMatch(std::string_view text, std::string_view mask, bool ignoreCase) {
  const auto fold = [ignoreCase](char c) {
    return ignoreCase ? core::cp1251::toLower(static_cast<unsigned char>(c))
                      : static_cast<unsigned char>(c);
  };
  // matches[j]: the first i text characters match the first j mask characters.
  std::vector<char> matches(mask.size() + 1, 0);
  matches[0] = 1;
  for (std::size_t j = 1; j <= mask.size(); ++j) matches[j] = matches[j - 1] && mask[j - 1] == '*';
  for (std::size_t i = 1; i <= text.size(); ++i) {
    std::vector<char> next(mask.size() + 1, 0);
    const char t = text[i - 1];
    for (std::size_t j = 1; j <= mask.size(); ++j) {
      const char m = mask[j - 1];
      if (m == '*') {
        next[j] = next[j - 1] || matches[j];
      } else if (m == '?') {
        next[j] = matches[j - 1];
      } else if (m == '#') {
        next[j] = matches[j - 1] && t >= '0' && t <= '9';
      } else {
        next[j] = matches[j - 1] && fold(m) == fold(t);
      }
    }
    matches = std::move(next);
  }
  return matches[mask.size()] != 0;
}

}  // namespace

// The input is the text, then the mask, separated by 0x1f.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::pieces(fuzz::asText(data, size), 2);
  const std::string_view text = parts[0];
  const std::string_view mask = parts.size() > 1 ? parts[1] : std::string_view("*G*|");
  if (text.size() > kMaxLength || mask.size() > kMaxLength) return -1;
  for (bool ignoreCase : {false, true}) {
    fuzz::check(core::matchMask(text, mask, ignoreCase) == expectedMatch(text, mask, ignoreCase),
                ignoreCase ? "match ignoring case" : "match with case", mask);
  }
  return 0;
}
