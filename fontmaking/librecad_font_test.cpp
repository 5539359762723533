/*
 * Checks the .lff reader on small fonts written as string literals, so no font file is needed. The
 * cases go from sound input and accepted irregularities through the geometry of arcs to damage,
 * where faults that refuse the whole font are kept apart from those that cost a single glyph.
 * Expected faults are compared as parts of the message, mostly with the line number, so rewording
 * a message in the parser means changing the tables here.
 */
#include "fontmaking/librecad_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace fontmaking {
namespace {

// In font units. At this tolerance a half circle of radius 1 becomes 12 chords.
constexpr double kTolerance = 0.01;

// For texts that have to parse. EXPECT_TRUE does not stop the test, so a failure falls back to the
// font of an empty text, which parses and holds just the space.
LibreCadFont parsed(std::string_view text) {
  std::string error;
  std::optional<LibreCadFont> font = LibreCadFont::parse(text, kTolerance, &error);
  EXPECT_TRUE(font) << error;
  return font ? *font : *LibreCadFont::parse("", kTolerance);
}

TEST(LibreCadFontTest, HeaderGlyphsPolylinesAndReferences) {
  // Mixes both line endings, blank lines, a comment inside a glyph and both ways to write a code,
  // with or without '#'.
  const LibreCadFont font = parsed(
      "# Format:            LibreCAD Font 1\n"
      "# LetterSpacing:     2.5\r\n"
      "# WordSpacing:       6\n"
      "\n"
      "[0041] A\n"
      "0,0;2,9;4,0\n"
      "# 1,1;3,3   a vertex line left as a comment\n"
      "1,3;3,3\n"
      "\n"
      "[#00C0]\n"
      "C0041\n"
      "1.5,10.5;2.5,9.5\n"
      "\n"
      "[0020]\n");
  EXPECT_EQ(font.letterSpacing(), 2.5);
  EXPECT_EQ(font.wordSpacing(), 6);
  // Ascending, although the file defines 0020 last.
  EXPECT_EQ(font.codes(), (std::vector<char32_t>{0x20, 0x41, 0xC0}));

  const StrokeGlyph a{{{{0, 0}, {2, 9}, {4, 0}}, {{1, 3}, {3, 3}}}, 4 + 2.5};
  EXPECT_EQ(font.glyph(U'A'), a);
  // The referenced glyph's strokes come first; the advance is taken from all of them.
  const StrokeGlyph aGrave{{{{0, 0}, {2, 9}, {4, 0}}, {{1, 3}, {3, 3}}, {{1.5, 10.5}, {2.5, 9.5}}},
                           4 + 2.5};
  EXPECT_EQ(font.glyph(0xC0), aGrave);
  EXPECT_EQ(font.glyph(U' '), (StrokeGlyph{{}, 6}));
  EXPECT_FALSE(font.glyph(U'B'));
  EXPECT_FALSE(font.fault(U'A'));
}

TEST(LibreCadFontTest, WithoutHeaderLibreCadDefaultsHold) {
  const LibreCadFont font = parsed("[0031] 1\n0,0;0,9\n");
  EXPECT_EQ(font.letterSpacing(), 3);
  EXPECT_EQ(font.wordSpacing(), 6.75);
  // The stroke's rightmost X is 0, so the advance is the default letter spacing alone.
  EXPECT_EQ(font.glyph(U'1')->advance, 3);
  // A font without a space glyph spaces words all the same, as LibreCAD does.
  EXPECT_EQ(font.codes(), (std::vector<char32_t>{U' ', U'1'}));
  EXPECT_EQ(font.glyph(U' '), (StrokeGlyph{{}, 6.75}));
}

TEST(LibreCadFontTest, QuirksOfTheShippedFontsAreRead) {
  // Both occur in fonts of Debian's librecad-data: a second bracket before the code, an arc
  // without the comma before it, and a code defined twice (the first glyph stays, and the second
  // one's reference to itself does no harm).
  const LibreCadFont font = parsed(
      "[[038c] x\n0,0;1,1\n"
      "[0041] A\n0,0;2,0A1\n"
      "[0042] B\n0,0;0,9\n"
      "[0042] B\nC0042\n");
  EXPECT_EQ(font.glyph(0x38C), (StrokeGlyph{{{{0, 0}, {1, 1}}}, 4}));
  // The arc is a half circle of radius 1: the starting vertex and 12 chord ends make 13 points,
  // where an ignored arc would leave 2.
  EXPECT_GT(font.glyph(U'A')->strokes[0].size(), 3u);
  EXPECT_EQ(font.glyph(U'B'), (StrokeGlyph{{{{0, 0}, {0, 9}}}, 3}));
}

double distanceToCentre(Point p, Point centre) {
  return std::hypot(p.x - centre.x, p.y - centre.y);
}

// Checks each arc by its geometry rather than by listed points: the points lie on the circle, the
// chords stay close to it and the direction holds.
TEST(LibreCadFontTest, ArcsBecomeChordsWithinTheTolerance) {
  struct Case {
    const char* name;
    Point from, to;
    double bulge;
    Point centre;
    double radius;
    bool clockwise;
  };
  // The bulge is the tangent of a quarter of the sweep, and pi / 8 is a quarter of 90 degrees. Its
  // reciprocal is tan(3 * pi / 8), which gives the 270 degrees of the last case.
  const double quarter = std::tan(std::numbers::pi / 8);  // a quarter circle
  const Case cases[] = {
      // A positive bulge runs counter-clockwise: from (0,0) to (2,0) under the chord.
      {"half circle counter-clockwise", {0, 0}, {2, 0}, 1, {1, 0}, 1, false},
      {"half circle clockwise", {0, 0}, {2, 0}, -1, {1, 0}, 1, true},
      {"quarter circle", {1, 0}, {0, 1}, quarter, {0, 0}, 1, false},
      {"three quarters, radius 10", {10, 0}, {0, -10}, 1 / quarter, {0, 0}, 10, false},
  };
  for (const Case& c : cases) {
    const auto points = arcChords(c.from, c.to, c.bulge, kTolerance, 1024);
    ASSERT_TRUE(points) << c.name;
    EXPECT_EQ(points->back(), c.to) << c.name;
    // The returned points leave out the start, so the first chord has to be measured from it.
    Point previous = c.from;
    for (const Point& p : *points) {
      EXPECT_NEAR(distanceToCentre(p, c.centre), c.radius, 1e-9) << c.name;
      // The middle of every chord is at most the tolerance inside the arc.
      const Point middle{(previous.x + p.x) / 2, (previous.y + p.y) / 2};
      // A chord is farthest from its arc at the middle, so testing that one point covers the whole
      // chord. The added 1e-12 allows for rounding.
      EXPECT_LE(c.radius - distanceToCentre(middle, c.centre), kTolerance + 1e-12) << c.name;
      // Each point turns the same way about the centre.
      const double turn = (previous.x - c.centre.x) * (p.y - c.centre.y) -
                          (previous.y - c.centre.y) * (p.x - c.centre.x);
      // turn is the cross product of the two radii, negative for a clockwise step.
      EXPECT_EQ(turn < 0, c.clockwise) << c.name;
      previous = p;
    }
  }
  // The half circle bulges below the chord when drawn counter-clockwise from left to right.
  const auto half = arcChords({0, 0}, {2, 0}, 1, kTolerance, 1024);
  // The lowest point of the true arc is (1,-1). A half circle drawn the wrong way would have no y
  // below about 0.
  EXPECT_LT(std::ranges::min(*half, {}, &Point::y).y, -0.99);
  EXPECT_EQ(arcChords({0, 0}, {2, 0}, 0, kTolerance, 1024), (std::vector<Point>{{2, 0}}));
  // Radius 500 at tolerance 1e-6 needs roughly 24,800 chords, far more than the 1024 allowed.
  EXPECT_FALSE(arcChords({0, 0}, {1000, 0}, 1, 1e-6, 1024)) << "too many chords";
}

TEST(LibreCadFontTest, DamagedFramesAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Blank lines count towards the line number. 110000 has valid digits but lies beyond the last
  // Unicode code point, and 1e999 does not fit in a double.
  const Case cases[] = {
      {"# LetterSpacing: 3\n# WordSpacing: wide\n", "line 2: bad WordSpacing 'wide'"},
      {"# LetterSpacing: -1\n", "line 1: bad LetterSpacing '-1'"},
      {"# LetterSpacing: 1e999\n", "line 1: bad LetterSpacing '1e999'"},
      {"\n\n0,0;1,1\n", "line 3: text before the first glyph: '0,0;1,1'"},
      {"[0041] A\n0,0\n[zz41] ?\n", "line 3: a glyph begins with [XXXX]"},
      {"[110000]\n", "line 1: a glyph begins with [XXXX]"},
      {"[0041\n", "line 1: a glyph begins with [XXXX]"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LibreCadFont::parse(c.text, kTolerance, &error)) << c.text;
    // rfind from position 0 matches only at the start, so the table can leave out the explanation
    // that ends some messages.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
  std::string error;
  // One byte over the limit. The text would otherwise be a single valid comment, so only its size
  // can be at fault.
  EXPECT_FALSE(
      LibreCadFont::parse(std::string(LibreCadFont::kMaxFileBytes + 1, '#'), kTolerance, &error));
  EXPECT_EQ(error, "the file is larger than 16 MiB, too large for a font");
}

TEST(LibreCadFontTest, DamagedGlyphsKeepTheirFaultAndTheOthersStaySound) {
  struct Case {
    const char* glyph;  // the lines of glyph 0041, from line 2
    const char* fault;
  };
  // 9000,0,A1000 asks for nearly a full circle of radius 2.25 million, which needs about 33,000
  // chords at this tolerance.
  const Case cases[] = {
      {"0,0;x1,2\n", "line 2: bad number 'x1'"},
      {"0,0;1,nan\n", "line 2: bad number 'nan'"},
      {"0,0;1,1e308\n", "line 2: bad number '1e308'"},
      {"0,0;1,20000\n", "line 2: bad number '20000'"},
      {"0,0\n1,1;2\n", "line 3: a vertex needs x and y, not '2'"},
      {"0,0;1,1,2,3\n", "line 2: a vertex is x,y or x,y,A<bulge>"},
      {"0,0;1,1,B1\n", "line 2: bad arc 'B1'"},
      {"0,0;1,1,A\n", "line 2: bad arc 'A'"},
      {"1,1,A0.5;2,2\n", "line 2: an arc needs a vertex before it"},
      {"0,0;9000,0,A1000\n", "line 2: the arc is too large to draw within the tolerance"},
      {"C0041\n", "line 2: glyph 0041 refers to itself"},
      {"0,0;1,1\nC0043\n", "line 3: glyph 0041 refers to glyph 0043, which the font lacks"},
      {"Cxyz\n", "line 2: a reference is C and a code point in hexadecimal, not 'Cxyz'"},
      // 0041 -> 0044 -> 0045 -> 0041
      {"C0044\n", "glyph 0041, whose references lead back to it"},
  };
  for (const Case& c : cases) {
    // Glyph 0042 is sound and has to survive every case. 0044 and 0045 close the ring for the last
    // case; in the others they only end at the damaged 0041.
    const std::string text = std::string("[0041] A\n") + c.glyph +
                             "[0042] B\n0,0;0,9\n"
                             "[0044]\nC0045\n[0045]\nC0041\n";
    std::string error;
    const auto font = LibreCadFont::parse(text, kTolerance, &error);
    ASSERT_TRUE(font) << c.glyph << " gave: " << error;
    const auto fault = font->fault(U'A');
    ASSERT_TRUE(fault) << c.glyph;
    // Searched anywhere in the message: for the ring, the text arises at 0045 and reaches 0041
    // wrapped in the faults of 0044 and 0041 itself.
    EXPECT_NE(fault->find(c.fault), std::string::npos) << c.glyph << " gave: " << *fault;
    EXPECT_FALSE(font->glyph(U'A')) << c.glyph;
    EXPECT_TRUE(font->glyph(U'B')) << c.glyph;
  }
}

TEST(LibreCadFontTest, AGlyphReferringToADamagedOneIsDamagedToo) {
  // 00C0 has a sound stroke of its own, yet it must not be drawn without the part it takes from
  // 0041.
  const auto font = *LibreCadFont::parse("[0041] A\n0,0;1,x\n[00C0]\nC0041\n1,1;2,2\n", kTolerance);
  EXPECT_EQ(font.fault(0xC0),
            "line 4: glyph 00C0 refers to glyph 0041, which is damaged "
            "(line 2: bad number 'x' (a coordinate is a number from -10000 to "
            "10000))");
  EXPECT_FALSE(font.glyph(0xC0));
}

TEST(LibreCadFontTest, ReferencesCannotMultiplyPointsWithoutLimit) {
  // Each glyph draws the one before it twice: 2^30 points at the end if nothing stopped it.
  std::string text = "[0100]\n0,0;1,1\n";
  // 0100 has 2 points and each later glyph doubles the count, so 0110 has 2 * 2^16 = 131072 and is
  // still sound, while 0111 would have 262144 and exceeds the limit of 200000.
  for (int code = 0x101; code <= 0x11E; ++code) {
    char section[64];
    std::snprintf(section, sizeof section, "[%04X]\nC%04X\nC%04X\n", code, code - 1, code - 1);
    text += section;
  }
  std::string error;
  const auto font = LibreCadFont::parse(text, kTolerance, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_TRUE(font->glyph(0x110));
  // 0111 is the first to break the limit. The glyphs after it are damaged by reference, so the
  // last one's message holds the original fault nested inside.
  const auto fault = font->fault(0x11E);
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("draws more than 200000 points with its references"), std::string::npos)
      << *fault;
}

}  // namespace
}  // namespace fontmaking
