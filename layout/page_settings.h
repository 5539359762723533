#pragma once

#include <string>

#include "folders/settings_file.h"

namespace layout {

enum class Alignment { Left, Centre, Right };

// The page's settings as the user types them, by key of the settings file: word wrap "perenos"
// (1 on), the left and top margins "pole" and "pole-verh" and the paragraph indent "abzac" (canvas
// units), the alignment of lines "vyravn" (0 left, 1 centre, 2 right) and "novyi holst" (1: every
// text begins on a fresh canvas). Empty texts are the plain layout.
struct PageTexts {
  std::string wrap;
  std::string left;
  std::string top;
  std::string alignment;
  std::string indent;
  std::string freshCanvas;
  bool operator==(const PageTexts&) const = default;
};

// What the texts give; a text that cannot be read gives the plain layout's value.
struct PageValues {
  bool wrap = false;
  double left = 0;
  double top = 0;
  double indent = 0;
  Alignment alignment = Alignment::Left;
  bool freshCanvas = false;

  static PageValues of(const PageTexts& texts);
  // Any of the settings that shape the lines is set: the lines follow the page's rules.
  bool shapesLines() const {
    return wrap || left != 0 || top != 0 || indent != 0 || alignment != Alignment::Left;
  }
};

// The page's settings, read at start and written together when the user sets them. A value that
// cannot be read leaves the plain layout in its place and is named by problem(), so that no run
// starts on settings the user did not mean.
class PageSettings {
 public:
  explicit PageSettings(folders::SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

  // Reads the keys, silently.
  void load();
  // Writes the texts, which must have no problem; false when the file could not be written (the
  // texts hold all the same).
  [[nodiscard]] bool set(const PageTexts& texts);

  // The first value of texts that cannot be read, naming its key in Russian and English
  // ("pole=abc (не число)", "pole=abc (not a number)"); empty when all can be read.
  struct Problem {
    std::string russian;
    std::string english;
    bool empty() const { return english.empty(); }
  };
  static Problem problemOf(const PageTexts& texts);
  Problem problem() const { return problemOf(texts_); }

  const PageTexts& texts() const { return texts_; }
  const PageValues& values() const { return values_; }
  bool wrap() const { return values_.wrap; }
  double left() const { return values_.left; }
  double top() const { return values_.top; }
  double indent() const { return values_.indent; }
  Alignment alignment() const { return values_.alignment; }
  bool freshCanvas() const { return values_.freshCanvas; }
  bool shapesLines() const { return shapesLines_; }

 private:
  void apply(const PageTexts& texts);

  folders::SettingsFile& settingsFile_;
  PageTexts texts_;
  PageValues values_;
  bool shapesLines_ = false;  // follows values_
};

}  // namespace layout
