#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace writer {

// The machine's codes as the user types them, in Windows-1251 bytes; header and footer with
// their lines separated by LF.
struct MachineCodes {
  std::string penDown;
  std::string penUp;
  std::string header;
  std::string footer;
};

// Why the codes cannot be taken (Russian, a line break, English), or nothing: an empty pen code
// would draw the whole text in the air or never lift the pen. The same rule for every field
// where codes are typed.
std::optional<std::string> machineCodesRefusal(const MachineCodes& codes);

// What the codes let through that a controller will stop at, one message each (Russian, a line
// break, English): no feed rate (F) anywhere, so that Grbl refuses every G1 with error:22; a
// byte outside printable ASCII, which LinuxCNC stops at as a "Bad character"; a line longer
// than LinuxCNC's 255 or Grbl's 80 characters.
std::vector<std::string> machineCodesWarnings(const MachineCodes& codes);

}  // namespace writer
