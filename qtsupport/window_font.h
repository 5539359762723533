#pragma once

#include <QFont>

namespace qtsupport {

// The windows' font "MS Sans Serif" at a point size. Where that family is missing, its
// successor stands in, else a narrow face whose words and lines fit the controls as the
// original's did (the common sans faces run wider and higher).
QFont windowFont(int pointSize, bool bold);

}  // namespace qtsupport
