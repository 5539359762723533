// The LibreCAD font reader: any bytes give either a font or an error that names a line (or the
// file's size), never a crash; every glyph is either damaged, with its fault naming a line of the
// file, or sound, with finite points within the reader's limits.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fontmaking/librecad_font.h"
#include "fuzz/fuzz_support.h"

namespace {

// The number of a message that begins "line N: ", if it is a line of the text.
bool namesALine(const std::string& message, std::string_view text) {
  if (!message.starts_with("line ")) return false;
  const std::size_t lines =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const std::size_t number = std::stoul(message.substr(5));
  return number >= 1 && number <= lines && message.find(": ") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  std::string error;
  const auto font = fontmaking::LibreCadFont::parse(text, 0.01, &error);
  if (!font) {
    fuzz::check(namesALine(error, text), "a damaged font's error names a line", error);
    return 0;
  }
  fuzz::check(std::isfinite(font->letterSpacing()) && font->letterSpacing() >= 0,
              "the letter spacing is a number of at least 0");
  fuzz::check(std::isfinite(font->wordSpacing()) && font->wordSpacing() >= 0,
              "the word spacing is a number of at least 0");
  for (const char32_t code : font->codes()) {
    fuzz::check(code <= 0x10FFFF, "a glyph's code is a Unicode code point");
    const auto fault = font->fault(code);
    const auto glyph = font->glyph(code);
    fuzz::check(fault.has_value() != glyph.has_value(), "a glyph is either damaged or sound");
    if (fault) {
      fuzz::check(namesALine(*fault, text), "a glyph's fault names a line", *fault);
      continue;
    }
    std::size_t points = 0;
    for (const fontmaking::Stroke& stroke : glyph->strokes) {
      fuzz::check(!stroke.empty(), "a stroke has a point");
      for (const fontmaking::Point& p : stroke) {
        fuzz::check(std::isfinite(p.x) && std::isfinite(p.y), "every point is finite");
      }
      points += stroke.size();
    }
    fuzz::check(points <= fontmaking::LibreCadFont::kMaxGlyphPoints, "a glyph's points are few");
    fuzz::check(std::isfinite(glyph->advance) && glyph->advance >= 0, "the advance is finite");
  }
  return 0;
}
