/*
 * Converts between Qt's Unicode strings and Windows-1251 bytes one code point at a time through
 * core::cp1251, and words the bilingual message about a character that has no byte there.
 */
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

std::optional<char32_t> firstOutsideCp1251(const QString& text) {
  for (char32_t unicode : text.toUcs4()) {
    // A typed question mark must be let through first, because fromUnicode() gives '?' for it as
    // well.
    if (unicode != U'?' && core::cp1251::fromUnicode(unicode) == '?') return unicode;
  }
  return std::nullopt;
}

QString outsideCp1251Problem(const QString& text, const char* russianName,
                             const char* englishName) {
  const auto character = firstOutsideCp1251(text);
  if (!character) return {};
  const QString shown = QString::fromUcs4(&*character, 1);
  // Hexadecimal padded to four digits: 0x41 gives "0041", while a code above 0xFFFF keeps its five
  // or six.
  const QString code =
      QStringLiteral("%1").arg(static_cast<uint>(*character), 4, 16, QLatin1Char('0')).toUpper();
  // One arg() call fills all four places in a single pass, so a "%1" inside a name stays as it is.
  return QStringLiteral(
             "%1: знак «%3» (U+%4) не входит в кодировку Windows-1251.\n"
             "%2: the character «%3» (U+%4) has no Windows-1251 code.")
      .arg(QString::fromUtf8(russianName), QString::fromUtf8(englishName), shown, code);
}

}  // namespace qtsupport
