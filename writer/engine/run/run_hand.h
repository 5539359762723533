#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "hand/glyph_variants.h"
#include "hand/hand.h"
#include "writer/engine/run/font_loader.h"
#include "writer/engine/settings/hand_settings.h"

namespace writer {

// The hand and the letter variants in a run of the writer: which line of the font draws each
// character, and the hand that moves the points of the layout. With both off every character
// takes its own line and the points are not touched.
class RunHand {
 public:
  // freshSeed gives the seed of a run when the settings name none.
  RunHand(const HandSettings& settings, FontLoader& font, std::function<std::uint64_t()> freshSeed);

  // The settings changed: the amounts hold from the next letter on.
  void settingsChanged();
  // A run begins at the first character of a text: the seed of the settings (or of the command
  // line), else a fresh one; returns it.
  std::uint64_t startRun();
  // The seed every run takes, whatever the settings say (penscribe --batch --seed N).
  void overrideSeed(std::uint64_t seed) { overridden_ = seed; }
  // The character code at position of the text is about to be drawn: the table line to draw it
  // with. With the variants on, one of the lines of its variants, never the one the previous
  // instance of the character took (when it has two or more).
  int beginCharacter(int code, std::int64_t position);

  hand::Hand& hand() { return hand_; }
  // The hand or the variants change what is drawn.
  bool changesDrawing() const { return settings_.choice().changesDrawing(); }
  // The variant lines of the font left out as damaged, once per font, when the variants are on.
  std::function<void(const std::vector<hand::DamagedVariant>&)> onDamagedVariants;

 private:
  // The variants of the font loaded now.
  const hand::GlyphVariants& variants();
  // The shape of a table line, for blending (read once per font).
  const hand::GlyphShape& shape(int line);

  // Constant after construction.
  const HandSettings& settings_;
  FontLoader& font_;
  std::function<std::uint64_t()> freshSeed_;
  // State.
  hand::Hand hand_;
  std::optional<std::uint64_t> overridden_;
  std::uint64_t fontGeneration_ = 0;
  std::unique_ptr<hand::GlyphVariants> variants_;
  std::vector<std::optional<hand::GlyphShape>> shapes_;  // by table line
  std::vector<int> lastLine_;                            // by code: the line taken last, or -1
};

}  // namespace writer
