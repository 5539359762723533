#include "writer/engine/machine_presets.h"

namespace writer {

namespace {

// Feed rates in millimetres per minute. A servo needs a moment to move the pen: the dwell (G4)
// runs after the spindle word and before the move of the same line.
constexpr MachinePreset kPresets[] = {
    {"Перо на оси Z, LinuxCNC / Z-axis pen, LinuxCNC", "Z1", "Z4",
     "G17 G21 G40 G49 G54 G80 G90 G94 F1000\nG0 Z4", "M2"},
    {"Перо на оси Z, Grbl / Z-axis pen, Grbl", "Z1", "Z4", "G21 G90 G94 F1000\nG0 Z4", "M2"},
    {"Перо на сервоприводе, Grbl / Servo pen, Grbl", "M3 S90 G4 P0.1", "M5 G4 P0.1",
     "G21 G90 G94 F1000\nM5", "M2"},
};

}  // namespace

std::span<const MachinePreset> machinePresets() { return kPresets; }

}  // namespace writer
