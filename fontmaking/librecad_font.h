#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmaking/stroke_glyph.h"

namespace fontmaking {

// A LibreCAD single-line font (.lff), read whole. The file's frame must be sound (the header's
// numbers, every "[XXXX]" line, the size); a glyph with a fault of its own (a bad number, a
// "C<code>" line naming a glyph that the font lacks, itself, or a chain of references that comes
// back to it, too many points) is kept as damaged with the line and what is wrong, so a font
// whose unused glyphs are damaged still gives its sound ones. Coordinates stay in the font's own
// units (LibreCAD draws its capitals about 9 units high), X to the right, Y up from the baseline.
class LibreCadFont {
 public:
  // Limits that keep a damaged or hostile file from taking the machine.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} * 1024 * 1024;
  static constexpr double kMaxCoordinate = 10000;
  static constexpr int kMaxChordsPerArc = 1024;
  static constexpr std::size_t kMaxGlyphPoints = 200000;  // with its references drawn in
  static constexpr std::size_t kMaxFontPoints = 4000000;  // as written, before references

  // Reads the text of an .lff file; arcs become chords that stray at most tolerance (font units,
  // > 0) from the arc. Nothing when the file's frame is damaged; error then receives the line's
  // number and what is wrong with it ("line 3: bad LetterSpacing 'x'").
  static std::optional<LibreCadFont> parse(std::string_view text, double tolerance,
                                           std::string* error = nullptr);

  // From the header: the gap after each glyph's rightmost point, and the width of a glyph
  // without points (the space). LibreCAD's own defaults when the header has none.
  double letterSpacing() const { return letterSpacing_; }
  double wordSpacing() const { return wordSpacing_; }

  // The Unicode code points of the font's glyphs, damaged ones included, in ascending order. The
  // space is always among them: without a glyph of its own it is the word spacing alone.
  std::vector<char32_t> codes() const;

  // What is wrong with a glyph or a glyph it refers to ("line 12: bad number 'x1' ..."), or
  // nothing for a sound glyph or a code the font lacks.
  std::optional<std::string> fault(char32_t code) const;

  // The sound glyph of a code point with the strokes of the glyphs it refers to drawn in, its
  // advance the rightmost X reached plus the letter spacing (a glyph without points: the word
  // spacing); nothing when the font lacks the code or its glyph is damaged.
  std::optional<StrokeGlyph> glyph(char32_t code) const;

 private:
  struct Reference {
    char32_t code = 0;
    int line = 0;  // where it was written, for messages
  };
  struct Section {
    int line = 0;  // the line of "[XXXX]"
    std::vector<Stroke> strokes;
    std::vector<Reference> references;
    std::string fault;  // empty while sound
  };

  // Marks every glyph whose references fail (a missing glyph, itself, a chain that comes
  // round, a damaged glyph, too many points drawn in) as damaged.
  void checkReferences();
  void drawInto(char32_t code, std::vector<Stroke>& strokes) const;

  double letterSpacing_ = 3;
  double wordSpacing_ = 6.75;
  std::map<char32_t, Section> sections_;
};

// The chords of the arc from `from` to `to` whose bulge is tan(sweep / 4) (positive:
// counter-clockwise, as in DXF), none straying more than tolerance from the arc: the points after
// `from`, the last one `to` itself. Nothing when more than maxChords would be needed.
std::optional<std::vector<Point>> arcChords(Point from, Point to, double bulge, double tolerance,
                                            int maxChords);

}  // namespace fontmaking
