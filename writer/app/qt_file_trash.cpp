/*
 * Hands the path to Qt's trash call and returns its verdict.
 */
#include "writer/app/qt_file_trash.h"

#include <QFile>

namespace writer {

bool QtFileTrash::moveToTrash(const std::filesystem::path& path) {
  return QFile::moveToTrash(QFile::decodeName(path.c_str()));
}

}  // namespace writer
