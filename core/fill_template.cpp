/*
 * Fills numbered placeholders in a template with the texts of values. fillTemplate first turns
 * each value into text, then takes a single pass when no character could be misread, or else
 * replaces one number after another over the whole string. Two control characters serve that
 * second way as private marks and are resolved at its end.
 */
#include "core/fill_template.h"

#include <utility>
#include <vector>

namespace core {
namespace {

constexpr char kPercentPlaceholder = '\0';
// Goes before each inserted text, so that its first digit cannot join a number to its left: "%2%1"
// with "3" for %1 becomes %2, marker, 3 and not %23, and %2 is still found.
constexpr char kInsertMarker = '\1';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    // A leading zero never counts, as the general way looks for %1 and not %01; at most nine
    // digits keep n from overflowing.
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
    // A percent sign in a value may start a later placeholder, which only the general way finds:
    // "%1" with "x%2y" and "Z" gives "xZy".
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
  for (std::size_t n = 1; n <= values.size(); ++n) {
    const std::string placeholder = "%" + std::to_string(n);
    const std::string insert = kInsertMarker + texts[n - 1];
    std::string next;
    next.reserve(r.size() + insert.size());
    std::size_t from = 0;
    for (std::size_t at = r.find(placeholder); at != std::string::npos;
         at = r.find(placeholder, at + 1)) {
      const std::size_t end = at + placeholder.size();
      // While %1 is sought, %12 is passed over and left for the twelfth round, if there is one.
      if (end < r.size() && isDigit(r[end])) continue;
      next.append(r, from, at - from);
      next.append(insert);
      from = end;
      // The search goes on at end in the old string, so text just inserted is not searched for the
      // same number.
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

}  // namespace core
