#pragma once

#include <array>
#include <string>

#include "core/formula.h"
#include "core/real_entry.h"
#include "core/value.h"
#include "folders/settings_file.h"
#include "layout/formula_reporter.h"

namespace layout {

enum class SettingField { FontSize, LineInterval, RightField, CanvasWidth, CanvasHeight };

class SettingsListener {
 public:
  virtual ~SettingsListener() = default;
  // A field's text was set by the program (loaded, recomputed, reverted or corrected on
  // reading); the caret goes to the given position.
  virtual void settingTextChanged(SettingField field, const std::string& text,
                                  std::size_t caret) = 0;
  // The canvas height was changed by the user and written.
  virtual void canvasHeightChanged(double height) = 0;
};

// The five layout settings with their two kinds: font size and right-hand field are texts read
// with parseReal; line interval and canvas size are real-number entry fields. Every change is
// written to the settings file at once.
class LayoutSettings {
 public:
  LayoutSettings(folders::SettingsFile& settingsFile, FormulaReporter& reporter,
                 SettingsListener& listener);

  // Replaces every field's text from the settings file, silently.
  void loadSettings();
  // The user changed a field's text.
  void edit(SettingField field, std::string text, std::size_t caret);

  // The values as the layout reads them: texts for the text kind; a real or none for the
  // number kind, after the entry rule has corrected the text.
  // The font size read as a number (parseReal of its text), the scale of glyph coordinates.
  double fontScale() const { return fontScale_; }
  // The right-hand field read as a number (parseReal of its text), as the room test reads it.
  double rightField() const { return rightFieldReal_; }
  const core::Value& lineInterval() { return readEntry(SettingField::LineInterval); }
  const core::Value& canvasWidth() { return readEntry(SettingField::CanvasWidth); }
  const core::Value& canvasHeight() { return readEntry(SettingField::CanvasHeight); }

  const std::string& text(SettingField field) const;

 private:
  core::RealEntryField& entry(SettingField field) {
    switch (field) {
      case SettingField::CanvasWidth:
        return canvasWidth_;
      case SettingField::CanvasHeight:
        return canvasHeight_;
      default:
        return lineInterval_;
    }
  }
  // The value of an entry field, read at once while its text stays (inline: the layout reads
  // the canvas size at every command).
  const core::Value& readEntry(SettingField field) {
    return entry(field).isRead() ? entryValues_[static_cast<std::size_t>(field)]
                                 : readChangedEntry(field);
  }
  const core::Value& readChangedEntry(SettingField field);
  void changeEntry(SettingField field, std::string text, std::size_t caret);

  // Constant after construction.
  folders::SettingsFile& settingsFile_;
  FormulaReporter& reporter_;
  SettingsListener& listener_;
  // State.
  std::string fontSize_ = "1";
  double fontScale_ = 1;  // follows fontSize_
  std::string rightField_ = "35";
  double rightFieldReal_ = 35;  // follows rightField_
  core::RealEntryField lineInterval_{"20"};
  core::RealEntryField canvasWidth_{"300"};
  core::RealEntryField canvasHeight_{"400"};
  // What each entry field gave when last read, by field (the text fields' stay unused).
  std::array<core::Value, 5> entryValues_;
  core::Formula lineIntervalRule_{"(%1 * %2)+5", 2, core::Formula::ResultKind::Real};
};

}  // namespace layout
