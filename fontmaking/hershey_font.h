#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fontmaking/stroke_glyph.h"

struct hershey_font;

namespace fontmaking {

// A Hershey font loaded through libhersheyfont. Its glyphs come in Hershey units with the
// baseline at Y 0: the library puts the row where the capital letters of every Hershey alphabet
// stand (row 9 of the .jhf grid) at 0 and turns Y upward, and X starts at the glyph's left edge.
// How high the capital letters of every Hershey alphabet stand above the baseline, in Hershey
// units; fonts from other sources are scaled to it so that all fonts write at the same size.
inline constexpr double kHersheyCapitalHeight = 21;

class HersheyFont {
 public:
  // Loads a font: a name such as "rowmans" from the installed Hershey fonts, or the path of a
  // .jhf file (anything containing a '/' or ending in ".jhf"). Nothing when it cannot be loaded;
  // error then receives a short reason.
  static std::unique_ptr<HersheyFont> load(const std::string& nameOrPath,
                                           std::string* error = nullptr);

  ~HersheyFont();
  HersheyFont(const HersheyFont&) = delete;
  HersheyFont& operator=(const HersheyFont&) = delete;

  // The glyph in slot 0..255 (slot n of a .jhf file's glyph list is 32 + n), or nothing when the
  // slot is empty. A glyph without paths (the space) is defined by its width alone.
  std::optional<StrokeGlyph> glyph(int slot) const;

 private:
  explicit HersheyFont(hershey_font* font) : font_(font) {}

  hershey_font* font_;
};

}  // namespace fontmaking
