#pragma once

#include <string>

#include "folders/settings_file.h"

namespace writer {

// The user's pen-down and pen-up codes, which replace the glyphs' Z0 and Z4 words. Read from the
// settings file at start-up, written back at every change.
class PenCodes {
 public:
  explicit PenCodes(folders::SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

  void load();
  void setPenDown(std::string code);
  void setPenUp(std::string code);
  // "Omit a repeated pen code" (key "ne povtor", off unless "1"): a pen code that would leave
  // the pen as the lines before it left it is not written again.
  void setOmitRepeated(bool on);
  bool omitRepeated() const { return omitRepeated_; }

  const std::string& penDown() const { return penDown_; }
  const std::string& penUp() const { return penUp_; }
  // The codes as they go into an output line: filled into "%1 ", so an empty code gives a
  // single space.
  const std::string& penDownPiece() const { return penDownPiece_; }
  const std::string& penUpPiece() const { return penUpPiece_; }

 private:
  void makePieces();

  folders::SettingsFile& settingsFile_;
  std::string penDown_ = "Z1";
  std::string penUp_ = "Z4";
  std::string penDownPiece_ = "Z1 ";
  std::string penUpPiece_ = "Z4 ";
  bool omitRepeated_ = false;
};

}  // namespace writer
