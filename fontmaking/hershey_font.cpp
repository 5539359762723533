/*
 * Wraps a font of the C library libhersheyfont as an owning object and turns its glyphs into
 * stroke glyphs. load picks the library's file or name loader and hands the result to the object,
 * whose destructor frees it. glyph copies the width and vertices, so what it returns stays valid
 * after the font is gone.
 */
#include "fontmaking/hershey_font.h"

// The library's header declares C functions without saying so.
extern "C" {
#include <hersheyfont.h>
}

#include <cerrno>
#include <cstring>

namespace fontmaking {

std::unique_ptr<HersheyFont> HersheyFont::load(const std::string& nameOrPath, std::string* error) {
  const bool isFile = nameOrPath.find('/') != std::string::npos ||
                      (nameOrPath.size() > 4 && nameOrPath.ends_with(".jhf"));
  // Cleared so that the message below cannot quote an errno left over from an earlier call.
  errno = 0;
  hershey_font* font =
      isFile ? hershey_jhf_font_load(nameOrPath.c_str()) : hershey_font_load(nameOrPath.c_str());
  if (font == nullptr) {
    if (error != nullptr) {
      *error = "cannot load Hershey font '" + nameOrPath + "'";
      if (errno != 0) *error += std::string(": ") + std::strerror(errno);
    }
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<HersheyFont>(new HersheyFont(font));
}

HersheyFont::~HersheyFont() { hershey_font_free(font_); }

std::optional<StrokeGlyph> HersheyFont::glyph(int slot) const {
  // Must come before the cast, which would turn 256 into slot 0.
  if (slot < 0 || slot > 255) return std::nullopt;
  const hershey_glyph* source = hershey_font_glyph(font_, static_cast<unsigned char>(slot));
  // The library marks a slot that the file does not fill with width 0.
  if (source == nullptr || source->width == 0) return std::nullopt;
  StrokeGlyph result;
  result.advance = source->width;
  for (const hershey_path* path = source->paths; path != nullptr; path = path->next) {
    Stroke& stroke = result.strokes.emplace_back();
    for (unsigned short i = 0; i < path->nverts; ++i) {
      stroke.push_back(
          Point{static_cast<double>(path->verts[i].x), static_cast<double>(path->verts[i].y)});
    }
  }
  return result;
}

}  // namespace fontmaking
