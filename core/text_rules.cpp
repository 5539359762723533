/*
 * Fills numbered templates, matches wildcard masks, cuts separated text into pieces and compares
 * tagged values, working byte by byte and keeping no state between calls. Template filling turns
 * the values into text first, then takes a single pass when no value can disturb another
 * placeholder, and otherwise one pass per value in rising order. Mask matching likewise tries a
 * shortcut before its general loop. In comparisons the kind of the left value decides how both
 * sides are read.
 */
#include "core/text_rules.h"

#include <algorithm>
#include <utility>

#include "core/cp1251.h"

namespace core {
namespace {

// Stands for an escaped "%%" while placeholders are being replaced, so that "%%1" cannot be taken
// for %1; it becomes '%' at the end.
constexpr char kPercentPlaceholder = '\0';
// Goes in front of each inserted text so that it cannot join with what stands before it: in "%2%1"
// with "3" for %1, the marker keeps %2 from turning into %23.
constexpr char kInsertMarker = '\1';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

namespace {

// One pass over the template; the same result as the general way whenever neither the template
// nor any value holds a '%' of a value or one of the two private characters.
std::string fillTemplateInOnePass(std::string_view templ, const std::vector<std::string>& texts) {
  std::string result;
  result.reserve(templ.size() + 32);
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] != '%') {
      result.push_back(templ[i]);
      continue;
    }
    if (i + 1 < templ.size() && templ[i + 1] == '%') {
      result.push_back('%');
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < templ.size() && isDigit(templ[end])) ++end;
    const std::string_view digits = templ.substr(i + 1, end - i - 1);
    std::size_t n = 0;
    // Placeholder numbers have no leading zero, so "%01" stays as it is and n is at least 1 for
    // texts[n - 1]. The limit of nine digits keeps n from overflowing.
    const bool number = !digits.empty() && digits[0] != '0' && digits.size() <= 9;
    if (number) {
      for (char d : digits) n = n * 10 + static_cast<std::size_t>(d - '0');
    }
    if (number && n <= texts.size()) {
      result += texts[n - 1];
      i = end - 1;
    } else {
      result.push_back('%');
    }
  }
  return result;
}

// A '%' matters only in a value, where it could form a placeholder for a later number; in the
// template it is expected, hence percentToo.
bool holdsSpecial(std::string_view text, bool percentToo) {
  for (char c : text) {
    if (c == kPercentPlaceholder || c == kInsertMarker || (percentToo && c == '%')) return true;
  }
  return false;
}

}  // namespace

std::string fillTemplate(std::string_view templ, std::span<const Value> values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  bool onePass = !holdsSpecial(templ, false);
  for (const Value& value : values) {
    texts.push_back(value.toText());
    onePass = onePass && !holdsSpecial(texts.back(), true);
  }
  if (onePass) return fillTemplateInOnePass(templ, texts);

  std::string r;
  r.reserve(templ.size() + 16);
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] == '%' && i + 1 < templ.size() && templ[i + 1] == '%') {
      r.push_back(kPercentPlaceholder);
      ++i;
    } else {
      r.push_back(templ[i]);
    }
  }
  // Rising order lets a text inserted for %1 bring in a %2 that is filled on the next round. The
  // search runs over r while the result grows in next, so an inserted "%1" is not replaced again.
  for (std::size_t n = 1; n <= values.size(); ++n) {
    const std::string placeholder = "%" + std::to_string(n);
    const std::string insert = kInsertMarker + texts[n - 1];
    std::string next;
    next.reserve(r.size() + insert.size());
    std::size_t from = 0;
    for (std::size_t at = r.find(placeholder); at != std::string::npos;
         at = r.find(placeholder, at + 1)) {
      const std::size_t end = at + placeholder.size();
      // As from stays where it is, the skipped placeholder is copied along with the next piece:
      // "%12 %1" with "a" gives "%12 a".
      if (end < r.size() && isDigit(r[end])) continue;
      next.append(r, from, at - from);
      next.append(insert);
      from = end;
      at = end - 1;
    }
    next.append(r, from, std::string::npos);
    r = std::move(next);
  }
  std::string result;
  result.reserve(r.size());
  for (char c : r) {
    if (c == kPercentPlaceholder) {
      result.push_back('%');
    } else if (c != kInsertMarker) {
      result.push_back(c);
    }
  }
  return result;
}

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
    // Searching for an empty word returns text.begin(), which for an empty text equals text.end()
    // and would read as no match.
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
      // The last star takes one character more and the mask restarts behind it. With "*ab" and
      // "aab", 'b' fails against the second 'a'; the star then takes the first 'a', and "ab"
      // matches from position 1.
      m = starMask + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string takeToken(std::string& text, char sep) {
  const std::size_t at = text.find(sep);
  // Without a separator the whole rest is the last token. Later calls return empty texts, which
  // look the same as an empty field.
  if (at == std::string::npos) return std::exchange(text, std::string());
  std::string token = text.substr(0, at);
  text.erase(0, at + 1);
  return token;
}

std::optional<std::vector<std::string>> splitFields(std::string_view text, char sep, int skip,
                                                    int count) {
  if (text.find(sep) == std::string_view::npos) return std::nullopt;
  std::vector<std::string> fields;
  // A negative count would become a huge size in the cast.
  fields.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  std::size_t from = 0;
  const auto next = [&] {
    // Once from is beyond the size, the last field has been taken and substr would throw. A
    // separator at the very end leaves from equal to the size, which still yields one empty field.
    if (from > text.size()) return std::string();
    const std::size_t at = text.find(sep, from);
    const std::size_t end = at == std::string_view::npos ? text.size() : at;
    std::string token(text.substr(from, end - from));
    from = at == std::string_view::npos ? text.size() + 1 : at + 1;
    return token;
  };
  for (int i = 0; i < skip; ++i) next();
  for (int i = 0; i < count; ++i) fields.push_back(next());
  return fields;
}

std::string trimChar(std::string_view text, char c) {
  const std::size_t first = text.find_first_not_of(c);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(c);
  return std::string(text.substr(first, last - first + 1));
}

namespace {

// Serves integers, doubles and the sign from compareFolded. A NaN makes every relation but
// NotEqual false.
template <typename T>
bool relate(const T& a, const T& b, Relation relation) {
  switch (relation) {
    case Relation::Equal:
      return a == b;
    case Relation::Less:
      return a < b;
    case Relation::Greater:
      return a > b;
    case Relation::LessOrEqual:
      return a <= b;
    case Relation::GreaterOrEqual:
      return a >= b;
    case Relation::NotEqual:
      return a != b;
  }
  return false;
}

// Byte order with only the ASCII letters a..z folded to upper case; a prefix is the smaller.
int compareFolded(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(upperAscii(a[i]));
    const auto y = static_cast<unsigned char>(upperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool compareValues(const Value& a, const Value& b, Relation relation) {
  switch (a.kind()) {
    case Value::Kind::None:
      // The relation is not looked at here: none Less none is true, and none NotEqual "" is false.
      return b.isNone();
    case Value::Kind::Integer:
      return relate(a.toInteger(), b.toInteger(), relation);
    case Value::Kind::Real:
      return relate(a.toReal(), b.toReal(), relation);
    case Value::Kind::Text: {
      const std::string left = a.toText();
      const std::string right = b.toText();
      // Equality is exact while order ignores ASCII case: "abc" and "ABC" are not equal, yet
      // LessOrEqual and GreaterOrEqual both hold.
      if (relation == Relation::Equal) return left == right;
      if (relation == Relation::NotEqual) return left != right;
      return relate(compareFolded(left, right), 0, relation);
    }
  }
  return false;
}

}  // namespace core
