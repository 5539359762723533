/*
 * Turns the text of an .lff font into one section per code point and draws glyphs from these on
 * demand. parse cuts the text into lines and gives vertex lines to a Reader, which words the
 * faults and counts the points; arcs go through arcChords. A fault of the frame ends the parse,
 * while one inside a glyph is stored in its section and reading goes on. checkReferences must run
 * once over the complete map before glyph is used, because drawInto follows references with no
 * check of its own for cycles or lacking codes.
 */
#include "fontmaking/librecad_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

namespace fontmaking {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The result is a view into the caller's text, so it lives only as long as that text. Blank input
// gives an empty view.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Folds only A to Z, independent of the locale; texts of different length are unequal.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Pads to four digits as the font files do: 0x41 gives "0041", while 0x1F600 keeps its five
// digits.
std::string hexCode(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
  return text;
}

// A code point written as 1 to 6 hexadecimal digits.
std::optional<char32_t> parseCodePoint(std::string_view text) {
  // Six digits reach at most 0xFFFFFF, so the value fits in unsigned and only the Unicode limit is
  // left to check.
  if (text.empty() || text.size() > 6) return std::nullopt;
  unsigned value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Comparing end with the end of the text refuses trailing characters, as in "41x".
  if (fault != std::errc() || end != text.data() + text.size() || value > kLastCodePoint) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

// A finite number within the coordinate range.
std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  // from_chars takes no leading plus, so it is dropped here. "+-3" keeps its plus and therefore
  // fails instead of being read as -3.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "nan" and "inf". The isfinite test is needed for NaN, which compares false
  // with the limit and would pass the range check.
  if (text.empty() || fault != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || std::abs(value) > LibreCadFont::kMaxCoordinate) {
    return std::nullopt;
  }
  return value + 0.0;  // no -0
}

// Reads the file line by line and keeps the first fault.
class Reader {
 public:
  explicit Reader(double tolerance) : tolerance_(tolerance) {}

  // Keeps the fault of the current line; always false.
  bool fail(const std::string& message) {
    // The number comes from the last startLine, so that call has to precede the reading of each
    // line.
    fault_ = "line " + std::to_string(line_) + ": " + message;
    return false;
  }
  const std::string& fault() const { return fault_; }
  // Whether the font as a whole has too many points (a fault of the file, not of a glyph).
  bool fontTooLarge() const { return fontPoints_ > LibreCadFont::kMaxFontPoints; }

  void startLine(int number) { line_ = number; }
  void startGlyph() { glyphPoints_ = 0; }

  // One polyline: "x,y;x,y,A<bulge>;..." where a bulge draws an arc from the vertex before.
  bool readPolyline(std::string_view text, Stroke& stroke) {
    while (true) {
      const std::size_t end = text.find(';');
      // Without a ';' end is npos and substr yields the whole rest. A ';' at the end of the line
      // leaves an empty last vertex, which readVertex refuses.
      if (!readVertex(text.substr(0, end), stroke)) return false;
      if (end == std::string_view::npos) return true;
      text.remove_prefix(end + 1);
    }
  }

 private:
  bool readVertex(std::string_view vertex, Stroke& stroke) {
    std::string_view fields[3];
    std::size_t count = 0;
    while (true) {
      // Reached with three fields only when a comma followed the third, so a fourth field exists.
      if (count == 3)
        return fail("a vertex is x,y or x,y,A<bulge>, not '" + std::string(vertex) + "'");
      const std::size_t comma = vertex.find(',');
      fields[count++] = vertex.substr(0, comma);
      if (comma == std::string_view::npos) break;
      vertex.remove_prefix(comma + 1);
    }
    if (count < 2) return fail("a vertex needs x and y, not '" + std::string(fields[0]) + "'");
    // Some fonts leave out the comma before the arc ("6,1.5A.41").
    if (const std::size_t arc = fields[1].find('A'); count == 2 && arc != std::string_view::npos) {
      // The arc is copied out before fields[1] is shortened: "1.5A.41" gives "A.41" here and
      // leaves "1.5" for y.
      fields[2] = fields[1].substr(arc);
      fields[1] = fields[1].substr(0, arc);
      count = 3;
    }
    const std::optional<double> x = parseNumber(fields[0]);
    const std::optional<double> y = parseNumber(fields[1]);
    if (!x || !y) {
      return fail("bad number '" + std::string(trimmed(!x ? fields[0] : fields[1])) +
                  "' (a coordinate is a number from -10000 to 10000)");
    }
    const Point point{*x, *y};
    if (count == 2) {
      stroke.push_back(point);
      return countPoints(1);
    }
    const std::string_view arc = trimmed(fields[2]);
    const std::optional<double> bulge =
        !arc.empty() && arc.front() == 'A' ? parseNumber(arc.substr(1)) : std::nullopt;
    if (!bulge) return fail("bad arc '" + std::string(arc) + "' (an arc is A<bulge>)");
    // The arc starts at the last point of the stroke, so the first vertex of a line cannot carry
    // one.
    if (stroke.empty()) return fail("an arc needs a vertex before it");
    const std::optional<std::vector<Point>> chords =
        arcChords(stroke.back(), point, *bulge, tolerance_, LibreCadFont::kMaxChordsPerArc);
    if (!chords) return fail("the arc is too large to draw within the tolerance");
    // The chords leave out the start, which the stroke already holds, and end with this vertex.
    stroke.insert(stroke.end(), chords->begin(), chords->end());
    return countPoints(chords->size());
  }

  // Counts after the points were added, so a limit is overshot by one vertex or one arc's chords
  // at most. The font's limit is tested first, since parse treats it as a fault of the whole file.
  bool countPoints(std::size_t count) {
    glyphPoints_ += count;
    fontPoints_ += count;
    if (fontPoints_ > LibreCadFont::kMaxFontPoints) {
      return fail("the font has more than " + std::to_string(LibreCadFont::kMaxFontPoints) +
                  " points");
    }
    if (glyphPoints_ > LibreCadFont::kMaxGlyphPoints) {
      return fail("the glyph has more than " + std::to_string(LibreCadFont::kMaxGlyphPoints) +
                  " points");
    }
    return true;
  }

  double tolerance_;
  std::string fault_;
  int line_ = 0;
  std::size_t glyphPoints_ = 0;
  std::size_t fontPoints_ = 0;
};

}  // namespace

std::optional<std::vector<Point>> arcChords(Point from, Point to, double bulge, double tolerance,
                                            int maxChords) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double chord = std::hypot(dx, dy);
  // A straight segment: a zero bulge would divide by zero below, and a zero chord gives the arc no
  // direction.
  if (bulge == 0 || chord == 0) return std::vector<Point>{to};
  // The bulge is the tangent of a quarter of the sweep: 1 gives 4 * 45 = 180 degrees, and -1 the
  // same turned clockwise.
  const double sweep = 4 * std::atan(bulge);  // counter-clockwise when positive
  // For (0,0) to (2,0) with bulge 1 this is 2 * 2 / 4 = 1, half the chord, as a half circle needs.
  const double radius = chord * (1 + bulge * bulge) / (4 * std::abs(bulge));
  // The centre lies on the chord's left normal (for a positive bulge) at this multiple of it.
  const double offset = (1 - bulge * bulge) / (4 * bulge);
  // (-dy, dx) is the left normal with the chord's length. From (1,0) to (0,1) with bulge tan(22.5
  // degrees) the offset is 0.5, which moves the middle (0.5,0.5) to the centre (0,0). A negative
  // bulge flips the offset's sign and so the side.
  const Point centre{(from.x + to.x) / 2 - offset * dy, (from.y + to.y) / 2 + offset * dx};
  // A chord spanning the angle step strays radius * (1 - cos(step / 2)) from its arc.
  const double maxStep =
      tolerance >= radius ? std::numbers::pi : 2 * std::acos(1 - tolerance / radius);
  // With radius 1 and tolerance 0.01 the step is about 0.283, so a half circle needs 3.1416 /
  // 0.283 = 11.1, rounded up to 12 chords.
  const double needed = std::ceil(std::abs(sweep) / maxStep);
  // Tested as a double before the cast to int, because a tiny step can make the count huge or
  // infinite. The negated comparison refuses NaN as well.
  if (!(needed <= maxChords)) return std::nullopt;
  const int count = std::max(1, static_cast<int>(needed));
  const double start = std::atan2(from.y - centre.y, from.x - centre.x);
  std::vector<Point> points;
  for (int i = 1; i < count; ++i) {
    const double angle = start + sweep * i / count;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  // The given end point is stored instead of a computed one, so rounding cannot shift the vertex
  // where the next segment starts.
  points.push_back(to);
  return points;
}

std::optional<LibreCadFont> LibreCadFont::parse(std::string_view text, double tolerance,
                                                std::string* error) {
  Reader reader(tolerance);
  // Reads the fault when called, so reader.fail has to come first.
  const auto failed = [&reader, error] {
    if (error) *error = reader.fault();
    return std::nullopt;
  };
  if (text.size() > kMaxFileBytes) {
    if (error) {
      *error = "the file is larger than " +
               std::to_string(kMaxFileBytes / (std::size_t{1024} * 1024)) +
               " MiB, too large for a font";
    }
    return std::nullopt;
  }
  // Quotes at most 24 bytes of the line, which keeps messages short for very long lines.
  const auto shown = [](std::string_view line) {
    return "'" + std::string(line.substr(0, std::min<std::size_t>(line.size(), 24))) + "'";
  };
  LibreCadFont font;
  // Null until the first glyph, which also tells parse that it is still in the header. It may
  // point into the map while more glyphs are added, because std::map does not move its elements.
  Section* section = nullptr;
  Section dropped;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all the rest, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    reader.startLine(++number);
    line = trimmed(line);
    if (line.empty()) continue;

    if (line.front() == '#') {
      // Comments, and before the first glyph the header's "# Key: value" lines.
      const std::size_t colon = line.find(':');
      // Inside a glyph a '#' line is skipped whatever it says, so spacing lines count only before
      // the first glyph.
      if (section || colon == std::string_view::npos) continue;
      const std::string_view key = trimmed(line.substr(1, colon - 1));
      double* setting = equalIgnoringCase(key, "LetterSpacing") ? &font.letterSpacing_
                        : equalIgnoringCase(key, "WordSpacing") ? &font.wordSpacing_
                                                                : nullptr;
      // Other header keys are ignored, so an unknown one is no fault.
      if (!setting) continue;
      const std::string_view value = trimmed(line.substr(colon + 1));
      const std::optional<double> parsed = parseNumber(value);
      // parseNumber allows negative values for coordinates; a spacing has to be zero or more.
      if (!parsed || *parsed < 0) {
        reader.fail("bad " + std::string(key) + " " + shown(value) + " (a number from 0 to 10000)");
        return failed();
      }
      *setting = *parsed;
      continue;
    }

    if (line.front() == '[') {
      // "[0041] A" or "[#0041]": the glyph of a code point.
      const std::size_t close = line.find(']');
      // A missing ']' gives empty digits. "[[038c] x" gives "[038c", and the step below removes
      // the extra bracket.
      std::string_view digits = line.substr(1, close == std::string_view::npos ? 0 : close - 1);
      // A stray second bracket ("[[038c]") occurs in fonts that LibreCAD reads.
      if (!digits.empty() && (digits.front() == '#' || digits.front() == '[')) {
        digits.remove_prefix(1);
      }
      const std::optional<char32_t> code = parseCodePoint(digits);
      if (close == std::string_view::npos || !code) {
        reader.fail("a glyph begins with [XXXX], its code point in hexadecimal, not " +
                    shown(line));
        return failed();
      }
      // A code defined again keeps its first glyph; the later one is read, then dropped (with
      // its references, which may even name itself).
      const auto [at, added] = font.sections_.try_emplace(*code, Section{number, {}, {}, {}});
      // Repeated codes share one spare section, so it has to be emptied each time or an old fault
      // would make the next one skip its lines.
      section = added ? &at->second : &dropped;
      *section = Section{number, {}, {}, {}};
      // Only the glyph's count starts again. The font's count runs on and includes the points of
      // dropped glyphs.
      reader.startGlyph();
      continue;
    }

    if (!section) {
      reader.fail("text before the first glyph: " + shown(line));
      return failed();
    }
    // Keeps the first fault of the glyph. Lines beginning with '[' are handled above, so the next
    // glyph still starts normally.
    if (!section->fault.empty()) continue;  // the rest of a damaged glyph
    if (line.front() == 'C') {
      // "C0041": the strokes of another glyph.
      const std::optional<char32_t> code = parseCodePoint(trimmed(line.substr(1)));
      if (code) {
        // Only noted here, because the glyph referred to may come later in the file.
        section->references.push_back(Reference{*code, number});
      } else {
        reader.fail("a reference is C and a code point in hexadecimal, not " + shown(line));
        section->fault = reader.fault();
      }
      continue;
    }
    // A local stroke, so a line that fails halfway adds none of its points to the glyph.
    Stroke stroke;
    if (reader.readPolyline(line, stroke)) {
      section->strokes.push_back(std::move(stroke));
    } else if (reader.fontTooLarge()) {
      // Too many points in the font end the parse, even though the line belongs to one glyph.
      return failed();
    } else {
      section->fault = reader.fault();
    }
  }
  // LibreCAD spaces words by the word spacing whether or not the font has a glyph for the space.
  font.sections_.try_emplace(U' ', Section{});
  // Runs after the space is added, so that a reference to 0020 finds it in fonts without a space
  // glyph of their own.
  font.checkReferences();
  return font;
}

// Uses its own stack, so a long chain of references does not deepen the call stack here. Every
// glyph is visited once, and afterwards a glyph without a fault refers only to glyphs without one.
void LibreCadFont::checkReferences() {
  // Depth first over the references, counting the points each glyph draws; a glyph is done when
  // every glyph it refers to is.
  enum class Mark { Open, Done };
  // A code without an entry has not been visited; Open means that it is on the current stack.
  std::map<char32_t, Mark> marks;
  std::map<char32_t, std::size_t> points;
  struct Frame {
    char32_t code;
    std::size_t next = 0;
  };
  for (const auto& entry : sections_) {
    if (marks.contains(entry.first)) continue;
    std::vector<Frame> stack{{entry.first}};
    marks[entry.first] = Mark::Open;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      Section& section = sections_.at(frame.code);
      const std::string name = "glyph " + hexCode(frame.code);
      // Handles one reference per round, and next remembers where to go on when the glyph comes
      // back to the top. A glyph with a fault skips its remaining references.
      if (section.fault.empty() && frame.next < section.references.size()) {
        const Reference& reference = section.references[frame.next++];
        const std::string line = "line " + std::to_string(reference.line) + ": ";
        const auto target = sections_.find(reference.code);
        const auto mark = marks.find(reference.code);
        if (reference.code == frame.code) {
          section.fault = line + name + " refers to itself";
        } else if (target == sections_.end()) {
          section.fault = line + name + " refers to glyph " + hexCode(reference.code) +
                          ", which the font lacks";
        } else if (mark == marks.end()) {
          marks[reference.code] = Mark::Open;
          // This may reallocate the stack and leave frame dangling, so nothing after it in this
          // round may use frame.
          stack.push_back({reference.code});
        } else if (mark->second == Mark::Open) {
          // With 0041 -> 0044 -> 0045 -> 0041, the glyph 0041 is still Open when 0045 names it, so
          // 0045 takes this fault. 0044 and then 0041 become damaged through it as the stack
          // unwinds.
          section.fault = line + name + " refers to glyph " + hexCode(reference.code) +
                          ", whose references lead back to it";
        }
        continue;
      }
      // Reached when all references are Done or the glyph has a fault. The sum counts a glyph once
      // for every reference to it, as drawInto draws it.
      std::size_t total = 0;
      for (const Stroke& stroke : section.strokes) total += stroke.size();
      for (const Reference& reference : section.references) {
        if (!section.fault.empty()) break;
        const std::string line = "line " + std::to_string(reference.line) + ": ";
        // Both at calls find their entry, since a reference to a lacking or Open glyph has set a
        // fault and ended this loop.
        const Section& target = sections_.at(reference.code);
        if (!target.fault.empty()) {
          section.fault = line + name + " refers to glyph " + hexCode(reference.code) +
                          ", which is damaged (" + target.fault + ")";
        } else if ((total += points.at(reference.code)) > kMaxGlyphPoints) {
          // Stopping at the first excess also keeps total small: a sound target adds at most
          // kMaxGlyphPoints, so repeated doubling cannot overflow it.
          section.fault = line + name + " draws more than " + std::to_string(kMaxGlyphPoints) +
                          " points with its references";
        }
      }
      points[frame.code] = total;
      marks[frame.code] = Mark::Done;
      stack.pop_back();
    }
  }
}

std::vector<char32_t> LibreCadFont::codes() const {
  std::vector<char32_t> result;
  for (const auto& entry : sections_) result.push_back(entry.first);
  return result;
}

// Referenced strokes come before the glyph's own, at every depth. The recursion ends only because
// checkReferences has marked cycles as damaged, so call it for sound glyphs alone.
void LibreCadFont::drawInto(char32_t code, std::vector<Stroke>& strokes) const {
  const Section& section = sections_.at(code);
  for (const Reference& reference : section.references) drawInto(reference.code, strokes);
  strokes.insert(strokes.end(), section.strokes.begin(), section.strokes.end());
}

std::optional<std::string> LibreCadFont::fault(char32_t code) const {
  const auto section = sections_.find(code);
  if (section == sections_.end() || section->second.fault.empty()) return std::nullopt;
  return section->second.fault;
}

// Checking this glyph's fault is enough, because faults of referenced glyphs have already been
// passed up to it.
std::optional<StrokeGlyph> LibreCadFont::glyph(char32_t code) const {
  const auto section = sections_.find(code);
  if (section == sections_.end() || !section->second.fault.empty()) return std::nullopt;
  StrokeGlyph glyph;
  drawInto(code, glyph.strokes);
  const std::optional<InkBounds> bounds = inkBounds(glyph);
  // A glyph reaching X 4 with spacing 2.5 advances 6.5. One that lies wholly left of 0 counts as
  // reaching 0, so its advance is never below the letter spacing.
  glyph.advance = bounds ? std::max(bounds->right, 0.0) + letterSpacing_ : wordSpacing_;
  return glyph;
}

}  // namespace fontmaking
