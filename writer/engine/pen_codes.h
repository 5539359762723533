#pragma once

#include <string>

#include "core/profile_file.h"

namespace writer {

// The user's pen-down and pen-up codes, which replace the glyphs' Z0 and Z4 words. Read from the
// settings file at start-up, written back at every change.
class PenCodes {
 public:
  explicit PenCodes(core::ProfileFile& profile) : profile_(profile) {}

  void load();
  void setPenDown(std::string code);
  void setPenUp(std::string code);

  const std::string& penDown() const { return penDown_; }
  const std::string& penUp() const { return penUp_; }

 private:
  core::ProfileFile& profile_;
  std::string penDown_ = "Z1";
  std::string penUp_ = "Z4";
};

}  // namespace writer
