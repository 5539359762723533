/*
 * Loads both pen codes from the settings file; each setter updates the member first, then writes
 * that value back.
 */
#include "writer/engine/pen_codes.h"

namespace writer {

void PenCodes::load() {
  penDown_ = settingsFile_.read("kod-opus");
  penUp_ = settingsFile_.read("kod-pod");
}

void PenCodes::setPenDown(std::string code) {
  penDown_ = std::move(code);
  settingsFile_.write("kod-opus", penDown_);
}

void PenCodes::setPenUp(std::string code) {
  penUp_ = std::move(code);
  settingsFile_.write("kod-pod", penUp_);
}

}  // namespace writer
