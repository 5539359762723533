#pragma once

#include "folders/settings_file.h"
#include "writer/engine/settings/glyph_pace.h"

namespace writer {

// The window's choice "Speed": a glyph drawn one command per millisecond, as the machine would
// draw it, or a whole glyph at every tick, as the batch walks. Kept in the settings file under
// "skorost" (1: fast), so a file without the key keeps the pace as drawn. The lines written are
// the same either way.
class SpeedSetting {
 public:
  explicit SpeedSetting(folders::SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

  // Reads the key, silently.
  void load();
  // The user's choice, written back at once.
  void set(GlyphPace pace);

  GlyphPace pace() const { return pace_; }

 private:
  folders::SettingsFile& settingsFile_;
  GlyphPace pace_ = GlyphPace::OneCommandPerMillisecond;
};

}  // namespace writer
