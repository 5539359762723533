// The cutting rules: takeToken against the text around the first separator, splitFields against
// repeated takeToken (nothing when the separator is absent, exactly count fields), trimChar
// against the text it came from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_cutting.h"
#include "fuzz/fuzz_support.h"

namespace {

// takeToken cuts rest in place, so both its return value and what remains are compared with the
// untouched text. For "a|b" cut at '|' the token is "a" and rest is "b"; empty text takes the
// first branch.
void checkTakeToken(std::string_view text, char sep) {
  std::string rest(text);
  const std::string token = core::takeToken(rest, sep);
  const std::size_t at = text.find(sep);
  if (at == std::string_view::npos) {
    fuzz::check(token == text && rest.empty(), "without the separator the token is everything");
  } else {
    fuzz::check(token == text.substr(0, at) && rest == text.substr(at + 1),
                "the token ends at the first separator, the text goes on after it");
  }
}

// A count of 0 must still give a result, an empty one, if the separator occurs.
void checkSplitFields(std::string_view text, char sep, int skip, int count) {
  const auto fields = core::splitFields(text, sep, skip, count);
  if (text.find(sep) == std::string_view::npos) {
    return fuzz::check(!fields, "no fields when the separator is absent");
  }
  fuzz::check(fields && fields->size() == static_cast<std::size_t>(count), "exactly count fields");
  // Once rest is used up, takeToken gives empty tokens, so fields past the end must be empty:
  // "a,b" with skip 1 and count 3 gives "b", "", "".
  std::string rest(text);
  for (int i = 0; i < skip; ++i) core::takeToken(rest, sep);
  for (int i = 0; i < count; ++i) {
    fuzz::check((*fields)[static_cast<std::size_t>(i)] == core::takeToken(rest, sep),
                "field i is the next token after the skipped ones");
  }
}

void checkTrimChar(std::string_view text, char c) {
  const std::string trimmed = core::trimChar(text, c);
  if (trimmed.empty()) {
    return fuzz::check(text.find_first_not_of(c) == std::string_view::npos,
                       "only a text of c alone trims to nothing");
  }
  fuzz::check(trimmed.front() != c && trimmed.back() != c, "no c left at either end");
  // The first match is the right one: trimmed starts with a character other than c, so it cannot
  // match inside the leading run. For "  a b " and a space, "a b" is found at 2 and the tail
  // starts at 5.
  const std::size_t first = text.find(trimmed);
  fuzz::check(
      first != std::string_view::npos &&
          text.substr(0, first).find_first_not_of(c) == std::string_view::npos &&
          text.substr(first + trimmed.size()).find_first_not_of(c) == std::string_view::npos,
      "only leading and trailing c are removed");
}

}  // namespace

// The input: the separator, the skip count, the field count, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer keeps an input that returns -1 out of the corpus. Exactly three bytes are enough and
  // give empty text.
  if (size < 3) return -1;
  const char sep = static_cast<char>(data[0]);
  // The remainder keeps skip and count within 0 to 7, so a byte of 10 means 2.
  const int skip = data[1] % 8;
  const int count = data[2] % 8;
  const std::string_view text = fuzz::asText(data + 3, size - 3);
  checkTakeToken(text, sep);
  checkSplitFields(text, sep, skip, count);
  checkTrimChar(text, sep);
  checkTrimChar(text, ' ');
  return 0;
}
