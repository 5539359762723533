#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace qtsupport {

// Widgets hold Unicode, the programs process Windows-1251 bytes: these two convert at the edge.
QString fromCp1251(std::string_view bytes);
std::string toCp1251(const QString& text);
// The first character of text that has no Windows-1251 byte (and so would become "?"), if any.
std::optional<char32_t> firstOutsideCp1251(const QString& text);
// "The pen-up code: the character «✓» (U+2713) has no Windows-1251 code." in Russian and
// English, for the field with those names; empty when every character has a code.
QString outsideCp1251Problem(const QString& text, const char* russianName, const char* englishName);

// The programs' own captions are UTF-8 literals with CR LF line breaks; widgets want LF only.
QString caption(const char* utf8);

}  // namespace qtsupport
