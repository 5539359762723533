/*
 * Loads and saves the pen codes and the repeat option, keeping beside each code a ready piece for
 * output lines. The setters update memory and pieces before they write to the settings file.
 */
#include "writer/engine/settings/pen_codes.h"

#include "core/fill_template.h"

namespace writer {

namespace {
constexpr const char* kOmitRepeatedKey = "ne povtor";
}  // namespace

void PenCodes::load() {
  penDown_ = settingsFile_.read("kod-opus");
  penUp_ = settingsFile_.read("kod-pod");
  omitRepeated_ = settingsFile_.read(kOmitRepeatedKey) == "1";
  makePieces();
}

void PenCodes::setOmitRepeated(bool on) {
  omitRepeated_ = on;
  settingsFile_.write(kOmitRepeatedKey, on ? "1" : "0");
}

void PenCodes::setPenDown(std::string code) {
  penDown_ = std::move(code);
  makePieces();
  settingsFile_.write("kod-opus", penDown_);
}

void PenCodes::setPenUp(std::string code) {
  penUp_ = std::move(code);
  makePieces();
  settingsFile_.write("kod-pod", penUp_);
}

// The pieces are derived, so any change to penDown_ or penUp_ must be followed by this call, or
// lines would still get the old code. "Z1" gives "Z1 ".
void PenCodes::makePieces() {
  penDownPiece_ = core::fillTemplate("%1 ", {core::Value(penDown_)});
  penUpPiece_ = core::fillTemplate("%1 ", {core::Value(penUp_)});
}

}  // namespace writer
