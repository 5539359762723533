/*
 * Compares the text after the last dot with one extension, case included, so "font.SHOM" is
 * refused.
 */
#include "core/font_name.h"

namespace core {

std::string fileExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

bool isAcceptedFontName(std::string_view path) { return fileExtension(path) == "shom"; }

}  // namespace core
