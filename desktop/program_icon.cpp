#include "desktop/program_icon.h"

#include <QDir>

namespace desktop {

QIcon programIcon(const char* id) {
  QIcon icon;
  // The resource holds icons/SIZE/ID.png for each size drawn.
  for (const QString& size : QDir(QStringLiteral(":/icons")).entryList(QDir::Dirs)) {
    icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size, QString::fromLatin1(id)));
  }
  return icon;
}

}  // namespace desktop
