#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "folders/settings_file.h"
#include "hand/hand_amounts.h"

namespace writer {

// The settings of the hand in the settings file, section "params": "pocherk" the strength (empty
// or 0: off), "varianty" the letter variants (1: on; empty or 0: off), "zerno" the seed (empty:
// a new one for every run), "svyaz" joined writing (1: on; empty or 0: off), "gladko" smooth
// curves (1: on; empty or 0: off) with "gladko-dopusk" the curves' tolerance in canvas units
// (empty or 0: 0.05) and one key per aspect of the hand, its own amount (empty: the strength's).
// Missing keys, as in every older file, leave the hand off.
enum class HandKey {
  Strength,
  Variants,
  Seed,
  Joined,
  Smooth,
  SmoothTolerance,
  // The aspects, in the order of hand::Aspect.
  Size,
  Slant,
  Rotation,
  Baseline,
  Spacing,
  Wobble,
  Line,
  Blend,
};
inline constexpr std::size_t kHandKeyCount = 14;
inline constexpr std::size_t kFirstAspectKey = static_cast<std::size_t>(HandKey::Size);

// The key of a setting in the settings file, and its name for the user (Russian, English).
const char* handKeyName(HandKey key);
const char* handKeyRussian(HandKey key);
const char* handKeyEnglish(HandKey key);
inline constexpr std::uint64_t kLargestSeed = 4294967295u;
inline constexpr double kDefaultSmoothTolerance = 0.05;

// The texts of the hand's settings, as typed or as found in the file, by HandKey.
using HandTexts = std::array<std::string, kHandKeyCount>;

// What the hand's settings say.
struct HandChoice {
  hand::HandAmounts amounts;
  bool variants = false;
  std::optional<std::uint64_t> seed;  // none: a new seed for every run
  // The pen stays down where a letter's last stroke ends at the next letter's first stroke.
  bool joined = false;
  // Strokes are drawn as smooth curves through their points, straying at most this far.
  bool smooth = false;
  double smoothTolerance = kDefaultSmoothTolerance;
  // The hand or the variants change what is drawn.
  bool changesDrawing() const { return variants || amounts.varies(); }
};

// Why text (Windows-1251) cannot be the value of key, in UTF-8 (Russian, a line break, English),
// or empty when it can: a strength or amount is a number from 0 to 1 ("," taken for "."), the
// variants, joined writing and smooth curves 1 or 0, the seed a whole number from 0 to 4294967295;
// each may be empty.
std::string handValueProblem(HandKey key, std::string_view text);

// The texts read; a text that cannot be read counts as empty.
HandChoice readHandChoice(const HandTexts& texts);

class HandSettings {
 public:
  explicit HandSettings(folders::SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

  // Reads the keys. A value that cannot be read is kept as text and counts as empty.
  void load();
  // Takes the texts when every one can be read, writing those that changed to the file, and
  // returns an empty text; else changes nothing and returns why (the first problem). A file
  // that cannot be written is told by the settings file.
  std::string edit(const HandTexts& texts);

  const HandTexts& texts() const { return texts_; }
  const HandChoice& choice() const { return choice_; }
  // What the file holds that cannot be read, for the user; empty when all can be.
  std::string problem() const;

 private:
  folders::SettingsFile& settingsFile_;
  HandTexts texts_{};
  HandChoice choice_;
};

}  // namespace writer
