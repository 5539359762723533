#pragma once

#include <span>

namespace writer {

// The pen codes, header and footer that suit a kind of machine; the "Machine" dialog offers
// them. The header lifts the pen first, since a machine may start with it down.
struct MachinePreset {
  const char* name;  // shown in the dialog, Russian and English
  const char* penDown;
  const char* penUp;
  const char* header;  // lines separated by LF
  const char* footer;
};

// The Z-axis pen for LinuxCNC first: it is what the build's settings file holds.
std::span<const MachinePreset> machinePresets();

}  // namespace writer
