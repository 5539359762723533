/*
 * Maps the stored "1" to the whole-glyph pace and any other value to the slower one, and saves a
 * choice as "1" or "0".
 */
#include "writer/engine/settings/speed_setting.h"

namespace writer {

void SpeedSetting::load() {
  pace_ = settingsFile_.read("skorost") == "1" ? GlyphPace::WholeGlyphAtOnce
                                               : GlyphPace::OneCommandPerMillisecond;
}

void SpeedSetting::set(GlyphPace pace) {
  pace_ = pace;
  settingsFile_.write("skorost", pace == GlyphPace::WholeGlyphAtOnce ? "1" : "0");
}

}  // namespace writer
