/*
 * Turns the page's six texts from the settings file into typed values and writes the user's texts
 * back. Loading and setting both end in apply(), which keeps the texts, the values and the cached
 * flag in step. The values and the problem report rest on the same two parsers, so a text that
 * falls back to its plain value is also one that problemOf() refuses.
 */
#include "layout/page_settings.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"

namespace layout {
namespace {

// These spellings are the keys in the user's file: after a change here, values saved under the old
// key would no longer be found.
constexpr const char* kWrap = "perenos";
constexpr const char* kLeft = "pole";
constexpr const char* kTop = "pole-verh";
constexpr const char* kAlignment = "vyravn";
constexpr const char* kIndent = "abzac";
constexpr const char* kFreshCanvas = "novyi holst";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // A text of blanks only must end here, as substr() throws for a start of npos. The result is a
  // view into the caller's text and must not outlive it.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Digits with at most one decimal point, and nothing else: a distance the user meant.
bool isPlainNumber(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is required: "12." and ".5" pass, "." does not. Signs, commas and exponents
  // have already been refused above.
  return digit;
}

// A distance in canvas units: empty is 0.
std::optional<double> distanceOf(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return 0.0;
  if (!isPlainNumber(text)) return std::nullopt;
  const double value = core::parseReal(text);
  // A very long run of digits has the right form but can exceed the range of a double, and an
  // infinite margin is refused.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// One of the whole numbers 0 to last: empty is 0.
std::optional<int> choiceOf(std::string_view text, int last) {
  text = trimmed(text);
  if (text.empty()) return 0;
  // Only a single character is compared, so last must be at most 9. With last 2, "2" passes while
  // "3" and "02" do not.
  if (text.size() != 1 || text[0] < '0' || text[0] > '0' + last) return std::nullopt;
  return text[0] - '0';
}

}  // namespace

void PageSettings::load() {
  PageTexts texts;
  texts.wrap = settingsFile_.read(kWrap);
  texts.left = settingsFile_.read(kLeft);
  texts.top = settingsFile_.read(kTop);
  texts.alignment = settingsFile_.read(kAlignment);
  texts.indent = settingsFile_.read(kIndent);
  texts.freshCanvas = settingsFile_.read(kFreshCanvas);
  // Unreadable texts are kept as they stand, so problem() can still name them after loading.
  apply(texts);
}

bool PageSettings::set(const PageTexts& texts) {
  // The texts take effect before anything is written, so they hold even when the file cannot be
  // written.
  apply(texts);
  bool written = true;
  for (const auto& [key, text] :
       {std::pair{kWrap, &texts.wrap}, std::pair{kLeft, &texts.left}, std::pair{kTop, &texts.top},
        std::pair{kAlignment, &texts.alignment}, std::pair{kIndent, &texts.indent},
        std::pair{kFreshCanvas, &texts.freshCanvas}}) {
    // A key that was never set stays out of the file while it is empty.
    if (text->empty() && settingsFile_.read(key).empty()) continue;
    // The write stands to the left of && so that the remaining keys are still tried after one has
    // failed. An emptied text overwrites a value the file still holds.
    written = settingsFile_.write(key, *text) && written;
  }
  return written;
}

PageSettings::Problem PageSettings::problemOf(const PageTexts& texts) {
  const auto named = [](const char* key, const std::string& text, const char* russian,
                        const char* english) {
    // The text is quoted as typed, blanks included, for example "pole=abc (not a number of canvas
    // units, such as 12.5)".
    const std::string setting = std::string(key) + "=" + text + " (";
    return Problem{setting + russian + ")", setting + english + ")"};
  };
  constexpr const char* kNotOnOff = "должно быть пусто, 0 или 1";
  constexpr const char* kNotOnOffEnglish = "must be empty, 0 or 1";
  if (!choiceOf(texts.wrap, 1)) return named(kWrap, texts.wrap, kNotOnOff, kNotOnOffEnglish);
  for (const auto& [key, text] : {std::pair{kLeft, &texts.left}, std::pair{kTop, &texts.top},
                                  std::pair{kIndent, &texts.indent}}) {
    // This asks whether a distance was read, not whether it is nonzero: "0" and an empty text both
    // pass.
    if (distanceOf(*text)) continue;
    // "-5" is called negative because the rest, "5", is a distance; "-abc" falls through to the
    // message about numbers.
    if (trimmed(*text).starts_with('-') && distanceOf(trimmed(*text).substr(1))) {
      return named(key, *text, "не может быть отрицательным", "cannot be negative");
    }
    return named(key, *text, "не число единиц холста, например 12.5",
                 "not a number of canvas units, such as 12.5");
  }
  if (!choiceOf(texts.alignment, 2)) {
    return named(kAlignment, texts.alignment,
                 "должно быть пусто или 0 (влево), 1 (по центру), 2 (вправо)",
                 "must be empty or 0 (left), 1 (centre), 2 (right)");
  }
  if (!choiceOf(texts.freshCanvas, 1)) {
    return named(kFreshCanvas, texts.freshCanvas, kNotOnOff, kNotOnOffEnglish);
  }
  return {};
}

PageValues PageValues::of(const PageTexts& texts) {
  PageValues values;
  values.wrap = choiceOf(texts.wrap, 1).value_or(0) == 1;
  values.left = distanceOf(texts.left).value_or(0);
  values.top = distanceOf(texts.top).value_or(0);
  values.indent = distanceOf(texts.indent).value_or(0);
  // The cast relies on the order of the enumerators: Left is 0, Centre 1 and Right 2. The limit of
  // 2 keeps the number within them.
  values.alignment = static_cast<Alignment>(choiceOf(texts.alignment, 2).value_or(0));
  values.freshCanvas = choiceOf(texts.freshCanvas, 1).value_or(0) == 1;
  return values;
}

void PageSettings::apply(const PageTexts& texts) {
  // These three members are assigned nowhere else, so the flag cannot lag behind the values.
  texts_ = texts;
  values_ = PageValues::of(texts);
  shapesLines_ = values_.shapesLines();
}

}  // namespace layout
