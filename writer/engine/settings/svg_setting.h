#pragma once

#include "folders/settings_file.h"

namespace writer {

// The choice "also SVG": every G-code file gets an SVG drawing of its strokes beside it. Kept in
// the settings file under "svg" (a number, not 0: on), so a settings file without the key, as
// every older one, leaves it off.
class SvgSetting {
 public:
  explicit SvgSetting(folders::SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

  // Reads the key, silently.
  void load();
  // The user's choice, written back at once.
  void set(bool on);
  // On for this run of the program only (penscribe --batch --svg); the file is not touched.
  void enableForThisRun() { on_ = true; }

  bool enabled() const { return on_; }

 private:
  folders::SettingsFile& settingsFile_;
  bool on_ = false;
};

}  // namespace writer
