#pragma once

#include <QIcon>

namespace desktop {

// The desktop names of the two programs: their menu entries, AppStream ids and icon names.
inline constexpr const char* kPenscribeId = "io.github.penscribe.Penscribe";
inline constexpr const char* kStrokesmithId = "io.github.penscribe.Strokesmith";

// The program's icon in every size the build drew from its SVG, the same pictures the package
// installs into the icon theme.
QIcon programIcon(const char* id);

}  // namespace desktop
