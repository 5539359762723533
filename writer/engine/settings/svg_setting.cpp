/*
 * Reads the flag as a number, so "2" also turns it on, but saves only "1" or "0".
 */
#include "writer/engine/settings/svg_setting.h"

#include "core/number_text.h"

namespace writer {

void SvgSetting::load() { on_ = core::parseInteger(settingsFile_.read("svg")) != 0; }

void SvgSetting::set(bool on) {
  on_ = on;
  settingsFile_.write("svg", on ? "1" : "0");
}

}  // namespace writer
