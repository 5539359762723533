#include "qtsupport/qt_text.h"

#include <QList>

#include "core/cp1251.h"

namespace qtsupport {

QString fromCp1251(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char byte : bytes) {
    const char32_t unicode = core::cp1251::toUnicode(byte);
    text.append(QString::fromUcs4(&unicode, 1));
  }
  return text;
}

std::string toCp1251(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (char32_t unicode : text.toUcs4())
    bytes.push_back(static_cast<char>(core::cp1251::fromUnicode(unicode)));
  return bytes;
}

QString caption(const char* utf8) { return QString::fromUtf8(utf8).replace("\r\n", "\n"); }

}  // namespace qtsupport
