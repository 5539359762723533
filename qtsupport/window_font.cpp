#include "qtsupport/window_font.h"

#include <QString>
#include <QStringList>

namespace qtsupport {

QFont windowFont(int pointSize, bool bold) {
  const QString family = QStringLiteral("MS Sans Serif");
  if (QFont::substitutes(family).isEmpty()) {
    QFont::insertSubstitutions(
        family, {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
  }
  QFont font(family, pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace qtsupport
