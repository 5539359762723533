#pragma once

#include <string>
#include <string_view>

namespace core {

// Everything after the last "." of the whole path ("" when there is none).
std::string fileExtension(std::string_view path);

// A font file name is accepted only when its extension is exactly "shom".
bool isAcceptedFontName(std::string_view path);

}  // namespace core
