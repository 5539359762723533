#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qtsupport {

// Widgets hold Unicode, the programs process Windows-1251 bytes: these two convert at the edge.
QString fromCp1251(std::string_view bytes);
std::string toCp1251(const QString& text);

// The programs' own captions are UTF-8 literals with CR LF line breaks; widgets want LF only.
QString caption(const char* utf8);

}  // namespace qtsupport
