/*
 * Keeps each setting's text, the number read from it and its entry in the settings file in step.
 * Loading and editing both end in the same fields, but only editing writes to the file. Font size
 * and right-hand field are parsed as soon as their text is set, while the entry fields are read on
 * demand and their values cached. Text the program sets itself is passed to the listener so the
 * view can follow.
 */
#include "layout/layout_settings.h"

#include "core/number_text.h"

namespace layout {
namespace {

const char* keyOf(SettingField field) {
  switch (field) {
    case SettingField::FontSize:
      return "sh";
    case SettingField::LineInterval:
      return "ms-int";
    case SettingField::RightField:
      return "otstup";
    case SettingField::CanvasWidth:
      return "x";
    case SettingField::CanvasHeight:
      return "y";
  }
  return "";
}

}  // namespace

// The three references are kept, so their objects must outlive this one. Until loadSettings runs,
// the defaults of the members apply.
LayoutSettings::LayoutSettings(folders::SettingsFile& settingsFile, FormulaReporter& reporter,
                               SettingsListener& listener)
    : settingsFile_(settingsFile), reporter_(reporter), listener_(listener) {}

// The stored line interval is taken as it is: loading a font size does not run the interval rule,
// and a loaded canvas height does not raise canvasHeightChanged.
void LayoutSettings::loadSettings() {
  for (SettingField field :
       {SettingField::RightField, SettingField::FontSize, SettingField::LineInterval,
        SettingField::CanvasWidth, SettingField::CanvasHeight}) {
    std::string value = settingsFile_.read(keyOf(field));
    if (field == SettingField::FontSize) {
      fontSize_ = std::move(value);
      fontScale_ = core::parseReal(fontSize_);
    } else if (field == SettingField::RightField) {
      rightField_ = std::move(value);
      rightFieldReal_ = core::parseReal(rightField_);
    } else {
      entry(field).setSilently(std::move(value));
    }
    listener_.settingTextChanged(field, text(field), text(field).size());
  }
}

void LayoutSettings::edit(SettingField field, std::string newText, std::size_t caret) {
  switch (field) {
    case SettingField::FontSize: {
      fontSize_ = std::move(newText);
      fontScale_ = core::parseReal(fontSize_);
      // The rule takes the interval in force before this edit: size 2 with interval 20 gives 2 *
      // 20 + 5 = 45.
      const auto interval = evaluateOrReport(
          lineIntervalRule_, {core::Value(core::parseReal(fontSize_)), lineInterval()}, reporter_);
      if (!interval) return;
      const std::string intervalText = interval->toText();
      changeEntry(SettingField::LineInterval, intervalText, intervalText.size());
      // Sends the entry's own text and caret, since the entry rule has the last word on the
      // computed text.
      listener_.settingTextChanged(SettingField::LineInterval, lineInterval_.text(),
                                   lineInterval_.caret());
      settingsFile_.write(keyOf(field), fontSize_);
      return;
    }
    case SettingField::RightField:
      rightField_ = std::move(newText);
      rightFieldReal_ = core::parseReal(rightField_);
      settingsFile_.write(keyOf(field), rightField_);
      return;
    default: {
      // Copied before the move below, to tell afterwards whether the entry kept what was typed.
      const std::string typed = newText;
      changeEntry(field, std::move(newText), caret);
      // A refused key brings back the last good text with its own caret, not the caret the key
      // left behind.
      if (entry(field).text() != typed) {
        listener_.settingTextChanged(field, entry(field).text(), entry(field).caret());
      }
      return;
    }
  }
}

void LayoutSettings::changeEntry(SettingField field, std::string newText, std::size_t caret) {
  // Without a value from the entry nothing is written. Otherwise the file gets the formatted
  // number, not the characters typed.
  const auto value = entry(field).change(std::move(newText), caret);
  if (!value) return;
  settingsFile_.write(keyOf(field), core::formatReal(*value));
  if (field == SettingField::CanvasHeight) listener_.canvasHeightChanged(*value);
}

// The entry rule may correct the text on reading; the view is told.
const core::Value& LayoutSettings::readChangedEntry(SettingField field) {
  core::RealEntryField& fieldEntry = entry(field);
  const std::string before = fieldEntry.text();
  fieldEntry.read();
  if (fieldEntry.text() != before) {
    listener_.settingTextChanged(field, fieldEntry.text(), fieldEntry.caret());
  }
  // Read again so that the cached value belongs to the corrected text; an entry without a number
  // caches an empty Value. The enum's order is the cache index, so a new field needs a larger
  // array.
  const auto read = fieldEntry.read();
  core::Value& value = entryValues_[static_cast<std::size_t>(field)];
  value = read ? core::Value(*read) : core::Value();
  return value;
}

const std::string& LayoutSettings::text(SettingField field) const {
  switch (field) {
    case SettingField::FontSize:
      return fontSize_;
    case SettingField::RightField:
      return rightField_;
    case SettingField::LineInterval:
      return lineInterval_.text();
    case SettingField::CanvasWidth:
      return canvasWidth_.text();
    case SettingField::CanvasHeight:
      return canvasHeight_.text();
  }
  return fontSize_;
}

}  // namespace layout
