/*
 * Checks the texts of the hand's settings, reads them into a HandChoice and keeps them in step
 * with the settings file. The check for the user and the reading share the parsers amountOf and
 * seedOf, so a number that is refused with a message is also one that counts as empty.
 * HandSettings keeps the raw texts beside the choice, and both load and edit rebuild the whole
 * choice from the texts once these are in place.
 */
#include "writer/engine/settings/hand_settings.h"

#include <charconv>
#include <cmath>

#include "core/cp1251.h"

namespace writer {
namespace {

struct KeyInfo {
  const char* key;
  const char* russian;
  const char* english;
};
// Indexed by the value of HandKey, so the entries must stay in the order of the enum. An entry too
// few would still compile and leave null pointers at the end.
constexpr std::array<KeyInfo, kHandKeyCount> kKeys{{
    {"pocherk", "Почерк", "Hand strength"},
    {"varianty", "Варианты букв", "Letter variants"},
    {"zerno", "Зерно", "Seed"},
    {"svyaz", "Связное письмо", "Joined writing"},
    {"gladko", "Плавные линии", "Smooth curves"},
    {"gladko-dopusk", "Допуск кривых", "Curve tolerance"},
    {"pocherk-razmer", "Размер", "Size"},
    {"pocherk-naklon", "Наклон", "Slant"},
    {"pocherk-povorot", "Поворот", "Rotation"},
    {"pocherk-stroka", "Строка", "Baseline"},
    {"pocherk-shag", "Шаг", "Spacing"},
    {"pocherk-drozh", "Дрожь", "Wobble"},
    {"pocherk-liniya", "Линия", "Line"},
    {"pocherk-smes", "Смешение", "Blend"},
}};

const KeyInfo& infoOf(HandKey key) { return kKeys[static_cast<std::size_t>(key)]; }

// Only spaces and tabs go; the result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A plain decimal number from 0 to 1 ("0.5", ".5", "0,5", "1").
std::optional<double> amountOf(std::string_view text) {
  std::string number(trimmed(text));
  // from_chars takes only "." as the decimal point, whatever the locale, so "0,5" becomes "0.5"
  // first.
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  // Keeps out what from_chars would otherwise accept, such as "-0.5", "inf" and "nan". With no
  // sign possible, only the upper limit is left to test.
  if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  // Reading must reach the end of the text: "0.5.1" stops at the second point and is refused.
  if (fault != std::errc() || end != number.data() + number.size() || !(value <= 1)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint64_t> seedOf(std::string_view text) {
  text = trimmed(text);
  // Ten characters are the length of the largest seed, so a longer text is refused even when it
  // only has leading zeros. Ten digits always fit 64 bits, and 9999999999 is then refused by the
  // comparison with kLargestSeed.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value > kLargestSeed) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

const char* handKeyName(HandKey key) { return infoOf(key).key; }

std::string handValueProblem(HandKey key, std::string_view text) {
  // Blank text is allowed for every key, so the cases below only see text with something in it.
  if (trimmed(text).empty()) return {};
  const KeyInfo& info = infoOf(key);
  const std::string shown = "«" + core::cp1251::toUtf8(text) + "»";
  const std::string russian = std::string(info.russian) + " (" + info.key + "): " + shown;
  const std::string english = std::string(info.english) + " (" + info.key + "): " + shown;
  switch (key) {
    case HandKey::Variants:
    case HandKey::Joined:
    case HandKey::Smooth:
      if (trimmed(text) == "0" || trimmed(text) == "1") return {};
      return russian + " — нужно 1 (да) или 0 (нет).\r\n" + english +
             " is neither 1 (on) nor 0 (off).";
    case HandKey::Seed:
      if (seedOf(text)) return {};
      return russian + " — нужно целое число от 0 до 4294967295 или пусто (новое зерно).\r\n" +
             english +
             " is not a whole number from 0 to 4294967295; empty means a new seed for every run.";
    case HandKey::SmoothTolerance:
      if (amountOf(text)) return {};
      return russian + " — нужно число от 0 до 1 в единицах холста (0 или пусто: 0,05).\r\n" +
             english + " is not a number from 0 to 1 in canvas units (0 or empty: 0.05).";
    // The strength and the aspects. A key added to the enum without a case of its own is checked
    // as an amount too.
    default:
      if (amountOf(text)) return {};
      return russian + " — нужно число от 0 до 1.\r\n" + english +
             " is not a number from 0 (none) to 1 (strong).";
  }
}

const char* handKeyRussian(HandKey key) { return infoOf(key).russian; }
const char* handKeyEnglish(HandKey key) { return infoOf(key).english; }

HandChoice readHandChoice(const HandTexts& texts) {
  const auto text = [&texts](HandKey key) -> const std::string& {
    return texts[static_cast<std::size_t>(key)];
  };
  HandChoice choice;
  choice.amounts.strength = amountOf(text(HandKey::Strength)).value_or(0);
  for (std::size_t i = 0; i < hand::kAspectCount; ++i) {
    // Relies on the aspect keys standing together at the end of HandKey in the order of the
    // aspects. An empty text stays without a value, which is not the same as "0", an amount of its
    // own.
    choice.amounts.own[i] = amountOf(texts[kFirstAspectKey + i]);
  }
  choice.variants = trimmed(text(HandKey::Variants)) == "1";
  choice.joined = trimmed(text(HandKey::Joined)) == "1";
  choice.smooth = trimmed(text(HandKey::Smooth)) == "1";
  const double tolerance = amountOf(text(HandKey::SmoothTolerance)).value_or(0);
  // Empty, unreadable and "0" all arrive here as 0 and take the default; "0,2" gives 0.2.
  choice.smoothTolerance = tolerance > 0 ? tolerance : kDefaultSmoothTolerance;
  choice.seed = seedOf(text(HandKey::Seed));
  return choice;
}

void HandSettings::load() {
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    texts_[i] = settingsFile_.read(handKeyName(static_cast<HandKey>(i)));
  }
  choice_ = readHandChoice(texts_);
}

std::string HandSettings::edit(const HandTexts& texts) {
  // All texts are checked before the first is stored, so a bad last one cannot leave the earlier
  // ones already written to the file.
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    if (std::string problem = handValueProblem(static_cast<HandKey>(i), texts[i]);
        !problem.empty()) {
      return problem;
    }
  }
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    // Compared as typed, not by value: "0.5" changed to "0,5" is written although the amount is
    // the same.
    if (texts[i] == texts_[i]) continue;
    texts_[i] = texts[i];
    settingsFile_.write(handKeyName(static_cast<HandKey>(i)), texts_[i]);
  }
  choice_ = readHandChoice(texts_);
  return {};
}

// Looks at the stored texts, so it can find something after load, while after a successful edit it
// returns empty because every text has passed the same check.
std::string HandSettings::problem() const {
  std::string problems;
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    const std::string problem = handValueProblem(static_cast<HandKey>(i), texts_[i]);
    if (problem.empty()) continue;
    if (!problems.empty()) problems += "\r\n";
    problems += problem;
  }
  if (problems.empty()) return {};
  return "Файл настроек: " + settingsFile_.path().string() +
         "\r\nThe settings file: " + settingsFile_.path().string() + "\r\n" + problems +
         "\r\nПока это не исправлено, значение считается пустым.\r\nUntil it is set right, the "
         "value counts as empty.";
}

}  // namespace writer
