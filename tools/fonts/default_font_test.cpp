// Checks the fonts that the build generates into bin/Fonts, the default font above all.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare_values.h"
#include "core/cp1251.h"
#include "core/disk_file_system.h"
#include "core/font_file.h"
#include "core/glyph_line.h"
#include "core/glyph_table.h"
#include "core/number_text.h"
#include "core/parsed_glyph.h"
#include "fontmaking/glyph_code.h"
#include "fontmaking/same_drawing.h"
#include "fontmaking/stroke_order.h"
#include "hand/glyph_variants.h"

namespace {

core::GlyphTable fontTable(const char* name) {
  return core::readFontFile(core::DiskFileSystem(), std::string(FONT_FOLDER "/") + name)
      .value_or(core::GlyphTable());
}

const core::GlyphTable& defaultFont() {
  static const core::GlyphTable table = fontTable("1.shom");
  return table;
}

// Printable ASCII and the 66 Russian letters: А..я, Ё and ё.
std::vector<int> requiredCodes() {
  std::vector<int> codes;
  for (int code = 33; code <= 126; ++code) codes.push_back(code);
  for (int code = 192; code <= 255; ++code) codes.push_back(code);
  codes.push_back(168);
  codes.push_back(184);
  return codes;
}

// A line for every Windows-1251 code, and three more variants of each letter in the lines past
// 255.
TEST(DefaultFontTest, HasALineForEveryWindows1251Code) {
  EXPECT_EQ(defaultFont().lineCount(), 4u * 256u) << FONT_FOLDER;
}

// The 20 most frequent small letters of English and of Russian in the default font, and of
// English in the script font, have at least three drawings, each of the structure of the
// letter's own line, so that the writer may blend them; no variant is damaged.
TEST(DefaultFontTest, FrequentLettersHaveVariantsThatBlend) {
  const struct {
    const char* font;
    std::string letters;
  } cases[] = {
      {"1.shom", core::cp1251::fromUtf8("etaoinshrdlcumwfgypbоеаинтсрвлкмдпуяыьгз")},
      {"script.shom", "etaoinshrdlcumwfgypb"},
  };
  for (const auto& test : cases) {
    const core::GlyphTable font = fontTable(test.font);
    const hand::GlyphVariants variants(font);
    EXPECT_TRUE(variants.damaged().empty()) << test.font;
    for (const char letter : test.letters) {
      const auto lines = variants.linesOf(static_cast<unsigned char>(letter));
      EXPECT_GE(lines.size(), 3u) << test.font << " " << letter;
      const auto structure = hand::shapeOf(core::ParsedGlyph(font.line(lines[0]))).structure;
      for (const int line : lines) {
        EXPECT_EQ(hand::shapeOf(core::ParsedGlyph(font.line(line))).structure, structure)
            << test.font << " " << line;
      }
    }
  }
}

TEST(DefaultFontTest, EveryPrintableAsciiCharacterAndRussianLetterDraws) {
  const std::vector<int> codes = requiredCodes();
  ASSERT_EQ(codes.size(), 94u + 66u);
  for (const int code : codes) {
    const std::string line = defaultFont().line(code);
    EXPECT_TRUE(core::isDefinedGlyph(line)) << code;
    EXPECT_NE(line.find("G1 X"), std::string::npos) << code << ": " << line;
  }
}

TEST(DefaultFontTest, SpaceIsATravelAlongTheBaseline) {
  const std::string line = defaultFont().line(32);
  EXPECT_TRUE(core::isDefinedGlyph(line));
  const std::string travel = core::glyphCommand(line, 0);
  EXPECT_TRUE(travel.starts_with("G0 X") && travel.ends_with(" Y0 Z4")) << travel;
  EXPECT_GT(core::parseReal(travel.substr(4)), 0);
  EXPECT_EQ(core::glyphCommand(line, 1), "");
}

TEST(DefaultFontTest, ControlCodesAreUndefined) {
  for (int code = 1; code < 32; ++code) EXPECT_EQ(defaultFont().line(code), "") << code;
  EXPECT_EQ(defaultFont().line(127), "");
}

// Code 0 is never drawn; its line names the font, and a text that sorts at or above "255"
// keeps the writer from warning that no font is selected.
TEST(DefaultFontTest, LineZeroNamesTheFontSoTheWriterTakesItAsSelected) {
  for (const char* name : {"1.shom", "script.shom", "gothic.shom", "simplex.shom", "gost.shom"}) {
    const core::GlyphTable table = fontTable(name);
    EXPECT_FALSE(core::isDefinedGlyph(table.line(0))) << name;
    EXPECT_TRUE(core::compareValues(core::Value(table.text()), core::Value("255"),
                                    core::Relation::GreaterOrEqual))
        << name << ": " << table.line(0);
  }
}

TEST(DefaultFontTest, GlyphsEndAtTheirAdvanceAndFitTheLineInterval) {
  for (int code = 1; code < 256; ++code) {
    const std::string line = defaultFont().line(code);
    if (line.empty()) continue;
    // The final travel to the baseline sets the advance: no stroke reaches further right.
    const std::string last = line.substr(line.rfind('|', line.size() - 2) + 1);
    ASSERT_TRUE(last.starts_with("G0 X") && last.ends_with(" Y0 Z4|")) << code << ": " << last;
    const fontmaking::StrokeGlyph glyph = fontmaking::readGlyphCode(line);
    EXPECT_EQ(glyph.advance, core::parseReal(last.substr(4, last.find(' ', 4) - 4))) << code;
    // At font size 1 lines lie 20 apart: no glyph reaches the baseline of the line above.
    if (const auto box = fontmaking::inkBounds(glyph)) {
      EXPECT_LE(box->top, 20) << code;
      EXPECT_GE(box->bottom, -5) << code;
    }
  }
}

TEST(DefaultFontTest, CapitalLettersStandOnTheBaseline) {
  // H, Н, Й (with a breve above) and Ё (with dots above).
  for (const int code : {int{'H'}, int{'E'}, 205, 201, 168}) {
    const auto box = fontmaking::inkBounds(fontmaking::readGlyphCode(defaultFont().line(code)));
    ASSERT_TRUE(box) << code;
    EXPECT_EQ(box->bottom, 0) << code;
  }
}

TEST(DefaultFontTest, FontsForQueuedTextsDrawTheLatinAlphabet) {
  // A queued text named like "note-script.txt" is drawn with Fonts/script.shom.
  for (const char* name : {"script.shom", "gothic.shom", "simplex.shom"}) {
    const core::GlyphTable table = fontTable(name);
    // The script font has three variants more of some letters.
    ASSERT_EQ(table.lineCount(), std::string_view(name) == "script.shom" ? 1024u : 256u) << name;
    for (int code = 33; code <= 126; ++code) {
      EXPECT_TRUE(core::isDefinedGlyph(table.line(code))) << name << " " << code;
    }
    EXPECT_FALSE(core::isDefinedGlyph(table.line(192))) << name;
  }
}

TEST(DefaultFontTest, GostFontDrawsLatinAndRussianAtTheDefaultFontsCapitalHeight) {
  // A queued text named "note-gost.txt" is drawn with Fonts/gost.shom.
  const core::GlyphTable gost = fontTable("gost.shom");
  ASSERT_EQ(gost.lineCount(), 256u);
  for (const int code : requiredCodes()) {
    EXPECT_TRUE(core::isDefinedGlyph(gost.line(code))) << code;
  }
  EXPECT_TRUE(core::isDefinedGlyph(gost.line(' ')));
  for (const int code : {int{'H'}, 205 /* Н */}) {
    const auto gostBox = fontmaking::inkBounds(fontmaking::readGlyphCode(gost.line(code)));
    const auto defaultBox =
        fontmaking::inkBounds(fontmaking::readGlyphCode(defaultFont().line(code)));
    ASSERT_TRUE(gostBox && defaultBox) << code;
    // The GOST letters stand half a stroke's width above the baseline.
    EXPECT_NEAR(gostBox->top - gostBox->bottom, defaultBox->top - defaultBox->bottom, 0.01) << code;
    EXPECT_GE(gostBox->bottom, 0) << code;
    EXPECT_LT(gostBox->bottom, 1) << code;
  }
}

// Every shipped font is the font as imported with its glyphs ordered for the pen: each glyph
// draws the same segments to the same advance with no more pen-up travel, and ordering it again
// changes nothing.
TEST(DefaultFontTest, ShippedFontsAreTheImportedOnesOrderedForThePen) {
  for (const char* name : {"1.shom", "script.shom", "gothic.shom", "simplex.shom", "gost.shom"}) {
    SCOPED_TRACE(name);
    const core::GlyphTable imported =
        core::readFontFile(core::DiskFileSystem(), std::string(IMPORTED_FONT_FOLDER "/") + name)
            .value_or(core::GlyphTable());
    const core::GlyphTable shipped = fontTable(name);
    ASSERT_GE(imported.lineCount(), 256u);
    ASSERT_EQ(shipped.lineCount(), imported.lineCount());
    fontmaking::FontPenTravel travel;
    const core::GlyphTable optimized = fontmaking::optimizedFont(imported, &travel);
    for (std::size_t code = 0; code < imported.lineCount(); ++code) {
      SCOPED_TRACE(code);
      const auto n = static_cast<std::int64_t>(code);
      fontmaking::testing::expectSameDrawingWithLessTravel(imported.line(n), optimized.line(n));
      // Variants past 255 may be derived from the ordered glyphs, so only the characters
      // themselves are compared with the shipped font.
      if (code < 256) {
        EXPECT_EQ(shipped.line(n), optimized.line(n));
      }
    }
    // Each of these fonts has glyphs whose strokes cross back and forth.
    EXPECT_LT(travel.after.travel, 0.8 * travel.before.travel);
  }
}

TEST(DefaultFontTest, LicenceNoticesOfTheSourcesLieBesideTheFonts) {
  for (const char* notice : {"HERSHEY-FONTS.txt", "GOST-FONT.txt"}) {
    EXPECT_TRUE(core::DiskFileSystem().isFile(std::string(FONT_FOLDER "/") + notice)) << notice;
  }
  const auto gost = core::DiskFileSystem().readBytes(FONT_FOLDER "/GOST-FONT.txt");
  ASSERT_TRUE(gost);
  EXPECT_NE(gost->find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
  EXPECT_NE(gost->find("stranger573"), std::string::npos);
}

}  // namespace
