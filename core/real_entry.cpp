/*
 * Judges the text of a real-number field as it is edited and keeps the last text that could be
 * used. acceptRealEntry() builds its three-way decision on the grammar check in
 * isValidRealEntry(), and both change() and readUncached() act on that decision. change() delivers
 * a value at once and drops the cached one, while read() applies the rule to whatever text is
 * there and caches the result.
 */
#include "core/real_entry.h"

#include <cmath>

#include "core/number_text.h"

namespace core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

bool isValidRealEntry(std::string_view text) {
  std::size_t i = 0;
  // Reading past the end gives '\0', which matches none of the characters tested, so the scan
  // needs no length checks of its own.
  const auto at = [&](std::size_t k) { return k < text.size() ? lower(text[k]) : '\0'; };
  const auto skipDigits = [&] {
    const std::size_t start = i;
    while (isDigit(at(i))) ++i;
    return i - start;
  };
  if (at(i) == '+' || at(i) == '-') ++i;
  if (skipDigits() > 0) {
    if (at(i) == '.') {
      ++i;
      skipDigits();
    }
  } else {
    // With no digit in front, the point needs one behind it: '.5' passes and '.' does not,
    // although '1.' does.
    if (at(i) != '.') return false;
    ++i;
    if (skipDigits() == 0) return false;
  }
  while (isBlank(at(i))) ++i;
  if (at(i) == 'e') {
    ++i;
    while (isBlank(at(i))) ++i;
    if (at(i) == '+' || at(i) == '-') {
      ++i;
      while (isBlank(at(i))) ++i;
    }
    if (skipDigits() == 0) return false;
  }
  return i == text.size();
}

EntryDecision acceptRealEntry(std::string_view text) {
  // A number beyond the range of a real ('1e400') has no value to keep: it is refused like a
  // letter, rather than stored as "inf" and lost at the next start.
  if (isValidRealEntry(text)) {
    return std::isfinite(parseReal(text)) ? EntryDecision::Accept : EntryDecision::Revert;
  }
  // A text that one more digit would complete is held: '1e' is tried as '1e0' and '-' as '-0',
  // while '1.2.3' stays invalid as '1.2.30'.
  if (text.empty() || isValidRealEntry(std::string(text) + "0")) return EntryDecision::Hold;
  return EntryDecision::Revert;
}

// initialText is moved from last, which relies on lastGoodText_ being declared after text_ and
// caret_.
RealEntryField::RealEntryField(std::string initialText)
    : text_(initialText),
      caret_(initialText.size()),
      lastGoodText_(std::move(initialText)),
      lastGoodCaret_(caret_) {}

std::optional<double> RealEntryField::change(std::string text, std::size_t caret) {
  value_.reset();
  switch (acceptRealEntry(text)) {
    case EntryDecision::Accept:
      text_ = lastGoodText_ = std::move(text);
      caret_ = lastGoodCaret_ = caret;
      return parseReal(text_);
    case EntryDecision::Hold:
      if (text.empty()) {
        text_ = lastGoodText_ = "0";
        caret_ = lastGoodCaret_ = 1;
      } else {
        text_ = std::move(text);
        caret_ = caret;
      }
      return std::nullopt;
    case EntryDecision::Revert:
      text_ = lastGoodText_;
      caret_ = lastGoodCaret_;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<double> RealEntryField::read() {
  // The outer optional tells whether the text was judged, the inner one whether it gave a number,
  // so a held '25e' is cached as nothing too.
  if (!value_) value_ = readUncached();
  return *value_;
}

std::optional<double> RealEntryField::readUncached() {
  switch (acceptRealEntry(text_)) {
    case EntryDecision::Accept:
      lastGoodText_ = text_;
      lastGoodCaret_ = caret_;
      return parseReal(text_);
    case EntryDecision::Hold:
      if (text_.empty()) {
        text_ = lastGoodText_ = "0";
        caret_ = lastGoodCaret_ = 1;
        return 0.0;
      }
      return std::nullopt;
    case EntryDecision::Revert:
      text_ = lastGoodText_;
      caret_ = lastGoodCaret_;
      // The last good text may still be the initial one, which the constructor did not check, so
      // it is tested before it is parsed.
      return isValidRealEntry(text_) ? std::optional<double>(parseReal(text_)) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace core
