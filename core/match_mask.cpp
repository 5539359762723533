#include "core/match_mask.h"

#include <algorithm>

#include "core/cp1251.h"

namespace core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool matchMask(std::string_view text, std::string_view mask, bool ignoreCase) {
  // The masks of the programs are mostly "*word*": a plain search for the word.
  const auto plainWord = [](std::string_view word) {
    for (char c : word) {
      if (c == '*' || c == '?' || c == '#') return false;
    }
    return true;
  };
  if (mask.size() >= 2 && mask.front() == '*' && mask.back() == '*' &&
      plainWord(mask.substr(1, mask.size() - 2))) {
    const std::string_view word = mask.substr(1, mask.size() - 2);
    if (word.empty()) return true;  // "**" matches every text, the empty one too
    const auto same = [ignoreCase](char a, char b) {
      return a == b || (ignoreCase && cp1251::toLower(static_cast<unsigned char>(a)) ==
                                          cp1251::toLower(static_cast<unsigned char>(b)));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
  }
  const auto fold = [ignoreCase](char c) {
    return ignoreCase ? static_cast<char>(cp1251::toLower(static_cast<unsigned char>(c))) : c;
  };
  const auto matchesOne = [&](char m, char t) {
    if (m == '?') return true;
    if (m == '#') return isDigit(t);
    return fold(m) == fold(t);
  };
  // Greedy matching that backs up to the last '*': every other mask character matches exactly
  // one text character, so this finds a match whenever one exists.
  std::size_t t = 0;
  std::size_t m = 0;
  std::size_t starMask = std::string_view::npos;
  std::size_t starText = 0;
  while (t < text.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starText = t;
    } else if (m < mask.size() && matchesOne(mask[m], text[t])) {
      ++t;
      ++m;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace core
