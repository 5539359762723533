// shom-import: builds .shom stroke fonts from Hershey and LibreCAD fonts and draws font
// specimens.

#include <QGuiApplication>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/disk_file_system.h"
#include "core/font_file.h"
#include "core/font_name.h"
#include "core/glyph_table.h"
#include "fontmaking/font_variants.h"
#include "fontmaking/glyph_mapping.h"
#include "fontmaking/glyph_set.h"
#include "fontmaking/hershey_font.h"
#include "fontmaking/librecad_font.h"
#include "fontmaking/russian_letters.h"
#include "fontmaking/stroke_order.h"
#include "glyph_sheet.h"

namespace {

// Goes to stdout for --help and to stderr when there are no arguments. The defaults quoted for the
// scale, the tolerance and the name repeat the initialisers in Options, and the ranges repeat
// checks in parseOptions, so change them together.
constexpr const char* kUsage =
    "Usage: shom-import [options]\n"
    "Builds a .shom stroke font from Hershey and LibreCAD fonts; a character code keeps the\n"
    "first glyph that a source gives it, sources being taken in the order given.\n"
    "  --font NAME       a Hershey font (an installed name such as rowmans, or a .jhf file):\n"
    "                    its glyphs for ASCII 32..126 at the same codes; or a LibreCAD font\n"
    "                    (a .lff file): every glyph whose character has a Windows-1251 code,\n"
    "                    scaled so that its capitals are as high as Hershey's\n"
    "  --tolerance T     how far the chords of a LibreCAD font's arcs may stray from the arc,\n"
    "                    in the font's units (default 0.01; its capitals are about 9 high)\n"
    "  --map TABLE       the mapping table (tab-separated: font, ascii_code, cp1251_code)\n"
    "                    used by the --mapped sources\n"
    "  --mapped NAME     a Hershey font whose glyphs go to the codes the mapping table gives\n"
    "                    for the rows naming NAME\n"
    "  --russian         compose the missing Russian letters Ё, ё, Й, э from the font's own\n"
    "                    strokes\n"
    "  --scale S         glyph units per Hershey unit (default 0.7: a line fits the line\n"
    "                    interval 20 at font size 1)\n"
    "  --name TEXT       what line 0 of the font holds (default: \"Stroke font from Hershey\n"
    "                    fonts\"); code 0 is never drawn, and a name that begins with a letter\n"
    "                    tells the writer that a font is selected\n"
    "  --optimize        order the strokes of every glyph for the pen: reordered, reversed and\n"
    "                    joined where they meet, for the least pen-up travel, the drawing and\n"
    "                    the advance unchanged; prints the pen-up travel and lifts before and\n"
    "                    after\n"
    "  --output FILE     the .shom file to write\n"
    "  --input FILE      an existing .shom font instead of sources: to draw, or to write again\n"
    "                    with variants\n"
    "  --variants K      derive K further drawings of each letter of --variant-letters, put in\n"
    "                    the lines past 255 (line 256*k+n: variant k+1 of code n): its points\n"
    "                    moved as penscribe's hand moves them, its commands kept, so that the\n"
    "                    writer can blend them (done last, after every other step)\n"
    "  --variant-letters TEXT  the characters (UTF-8) to derive variants of (default: every\n"
    "                    glyph from code 33 on)\n"
    "  --variant-amount A  how far the variants stray, 0 to 1 (default 0.5)\n"
    "  --variant-seed N  the numbers the variants are drawn with (default 1): the same seed\n"
    "                    gives the same font\n"
    "  --variants-from FILE  copy the variants drawn in the editor (the non-empty lines past\n"
    "                    255 of the .shom FILE)\n"
    "  --specimen PNG    draw every defined glyph in a grid with its code\n";

// One --font or --mapped argument; mapped tells which of the two it was.
struct Source {
  bool mapped = false;
  std::string font;
};

// The whole command line in one value. After parseOptions returns it, exactly one of sources and
// input is filled, at least one of output and specimen is set, and each mapped source comes with a
// mapPath.
struct Options {
  std::vector<Source> sources;
  std::string mapPath;
  bool russian = false;
  bool optimize = false;
  double scale = 0.7;
  double tolerance = 0.01;
  std::string name = "Stroke font from Hershey fonts";
  std::string output;
  std::string input;
  std::string specimen;
  fontmaking::VariantDerivation variants;
  bool allLetters = true;  // no --variant-letters
  std::string variantsFrom;
};

void report(const std::string& message) {
  std::fprintf(stderr, "shom-import: %s\n", message.c_str());
}

// Accepts the text only if all of it is one finite number above zero. "12mm" fails because parsing
// ends before the text does, "inf" and "nan" parse but are not finite, and "+5" fails because
// from_chars takes no plus sign. The locale plays no part, so the decimal sign is a point.
std::optional<double> positiveNumber(const std::string& text) {
  double value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0) {
    return std::nullopt;
  }
  return value;
}

// The ending alone decides how a source is read, and its case counts; any other name goes to the
// Hershey loader.
bool isLibreCadFont(const std::string& name) { return name.ends_with(".lff"); }

// Places the glyphs of a LibreCAD font file; false after a message on stderr. Damaged glyphs
// that the font file does not need are named as warnings.
bool placeLibreCadFont(fontmaking::GlyphSet& set, const std::string& path, double tolerance) {
  // The size is checked before reading, so that an oversized file is never loaded into memory. If
  // the size cannot be found, the read below is left to succeed or to report the failure.
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > fontmaking::LibreCadFont::kMaxFileBytes) {
    report(path + ": the file is larger than " +
           std::to_string(fontmaking::LibreCadFont::kMaxFileBytes / (std::size_t{1024} * 1024)) +
           " MiB, too large for a font");
    return false;
  }
  const std::optional<std::string> text = core::DiskFileSystem().readBytes(path);
  if (!text) {
    report("cannot read the LibreCAD font " + path);
    return false;
  }
  std::string error;
  // Both steps report through the same error text; the second runs only if the first gave a font.
  const auto font = fontmaking::LibreCadFont::parse(*text, tolerance, &error);
  if (!font || !fontmaking::placeLibreCadGlyphs(set, *font, &error)) {
    report(path + ": " + error);
    return false;
  }
  // Reached only when the font as a whole was accepted, so these faults cost single glyphs and the
  // result is still true.
  for (const char32_t code : font->codes()) {
    if (const auto fault = font->fault(code)) {
      report(path + ": warning: " + *fault + " (the glyph is left out)");
    }
  }
  return true;
}

// The options, or nothing after a message on stderr.
std::optional<Options> parseOptions(const std::vector<std::string>& args) {
  Options options;
  // A single pass from left to right: the two flags are handled first, and whatever remains must
  // have a value after it. Checks that involve several options wait until the loop is over, so
  // options may come in any order.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--russian") {
      options.russian = true;
      continue;
    }
    if (option == "--optimize") {
      options.optimize = true;
      continue;
    }
    // At the last argument an unknown option and a known one without its value look alike, so one
    // message covers both.
    if (i + 1 == args.size()) {
      report("unknown option or missing value: " + option);
      return std::nullopt;
    }
    // The next argument is taken as the value whatever it looks like: "--map --russian" makes
    // "--russian" the path of the table and leaves the flag unset.
    const std::string& value = args[++i];
    if (option == "--font" || option == "--mapped") {
      // Appended in the order given, which importGlyphs keeps; it decides which source supplies a
      // code that several of them have.
      options.sources.push_back(Source{option == "--mapped", value});
    } else if (option == "--map") {
      options.mapPath = value;
    } else if (option == "--scale") {
      const std::optional<double> scale = positiveNumber(value);
      if (!scale) {
        report("--scale needs a positive number, not " + value);
        return std::nullopt;
      }
      options.scale = *scale;
    } else if (option == "--tolerance") {
      const std::optional<double> tolerance = positiveNumber(value);
      if (!tolerance) {
        report("--tolerance needs a positive number, not " + value);
        return std::nullopt;
      }
      options.tolerance = *tolerance;
    } else if (option == "--name") {
      const bool startsWithLetter = !value.empty() && ((value[0] >= 'A' && value[0] <= 'Z') ||
                                                       (value[0] >= 'a' && value[0] <= 'z'));
      if (!startsWithLetter || value.find_first_of("|\r\n") != std::string::npos) {
        report("--name takes a text that begins with a letter and has no '|' or line break");
        return std::nullopt;
      }
      options.name = value;
    } else if (option == "--output") {
      options.output = value;
    } else if (option == "--input") {
      options.input = value;
    } else if (option == "--specimen") {
      options.specimen = value;
    } else if (option == "--variants") {
      const std::optional<double> count = positiveNumber(value);
      // The floor test refuses 2.5 and positiveNumber has already refused 0. With 15 as the limit,
      // the last line a variant can take is 256 * 15 + 255 = 4095.
      if (!count || *count != std::floor(*count) || *count > 15) {
        report("--variants needs a whole number from 1 to 15, not " + value);
        return std::nullopt;
      }
      options.variants.count = static_cast<int>(*count);
    } else if (option == "--variant-letters") {
      options.allLetters = false;
      for (const char character : core::cp1251::fromUtf8(value)) {
        // A plain char may be signed: the letter Я is byte 223 in Windows-1251 and could turn into
        // -33 without this cast.
        options.variants.codes.push_back(static_cast<unsigned char>(character));
      }
    } else if (option == "--variant-amount") {
      const std::optional<double> amount = positiveNumber(value);
      if (!amount || *amount > 1) {
        report("--variant-amount needs a number above 0 and at most 1, not " + value);
        return std::nullopt;
      }
      options.variants.amount = *amount;
    } else if (option == "--variant-seed") {
      // positiveNumber refuses zero, so the seed "0" is let through by its exact text. The upper
      // limit is a whole number that a double holds exactly, so the conversion below loses
      // nothing.
      const std::optional<double> seed = value == "0" ? 0.0 : positiveNumber(value);
      if (!seed || *seed != std::floor(*seed) || *seed > 4294967295.0) {
        report("--variant-seed needs a whole number from 0 to 4294967295, not " + value);
        return std::nullopt;
      }
      options.variants.seed = static_cast<std::uint64_t>(*seed);
    } else if (option == "--variants-from") {
      options.variantsFrom = value;
    } else {
      report("unknown option: " + option);
      return std::nullopt;
    }
  }
  const bool importing = !options.sources.empty();
  // True when both sides agree, that is when sources and --input are both given or both absent.
  // With sources alone it compares true with false and passes.
  if (importing == !options.input.empty()) {
    report("give either font sources (--font, --mapped) or --input");
    return std::nullopt;
  }
  if (options.output.empty() && options.specimen.empty()) {
    report("nothing to write: give --output and/or --specimen");
    return std::nullopt;
  }
  const bool addsVariants = options.variants.count > 0 || !options.variantsFrom.empty();
  // A font read with --input is written only if something is to change in it, so a plain copy is
  // refused. The check of the file name applies to --output alone; a run that only draws a
  // specimen skips the whole condition.
  if (!options.output.empty() && (!(importing || options.optimize || addsVariants) ||
                                  !core::isAcceptedFontName(options.output))) {
    report(
        "--output needs font sources, --optimize or variants to add, and a file name ending "
        "in \".shom\"");
    return std::nullopt;
  }
  // Filled in after the loop, when it is certain that --variant-letters did not appear. An empty
  // text given to that option still counts as a choice and leaves the list empty. Code 32, the
  // space, is not in the default range.
  if (options.allLetters) {
    for (int code = 33; code < 256; ++code) options.variants.codes.push_back(code);
  }
  // Checked last because --map may stand after the --mapped that needs it.
  for (const Source& source : options.sources) {
    if (source.mapped && isLibreCadFont(source.font)) {
      report("--mapped takes Hershey fonts; give " + source.font + " with --font");
      return std::nullopt;
    }
    if (source.mapped && options.mapPath.empty()) {
      report("--mapped " + source.font + " needs --map");
      return std::nullopt;
    }
  }
  return options;
}

// The glyphs of the sources, or nothing after a message on stderr.
std::optional<fontmaking::GlyphSet> importGlyphs(const Options& options) {
  // Read once and shared by all mapped sources. It stays empty without --map, which parseOptions
  // allows only if no source is mapped.
  std::vector<fontmaking::GlyphMapping> table;
  if (!options.mapPath.empty()) {
    const std::optional<std::string> text = core::DiskFileSystem().readBytes(options.mapPath);
    std::string error;
    // An unreadable file and a malformed table both end as an empty rows; text tells them apart
    // when the message is chosen.
    auto rows = text ? fontmaking::parseGlyphMapping(*text, &error) : std::nullopt;
    if (!rows) {
      report(options.mapPath + ": " + (text ? error : "cannot read the mapping table"));
      return std::nullopt;
    }
    table = std::move(*rows);
  }
  // All sources place their glyphs in this one set, in order. The first source that fails ends the
  // import, and the glyphs placed so far are dropped with it.
  fontmaking::GlyphSet set;
  for (const Source& source : options.sources) {
    if (isLibreCadFont(source.font)) {
      if (!placeLibreCadFont(set, source.font, options.tolerance)) return std::nullopt;
      continue;
    }
    std::string error;
    const std::unique_ptr<fontmaking::HersheyFont> font =
        fontmaking::HersheyFont::load(source.font, &error);
    if (!font) {
      report(error);
      return std::nullopt;
    }
    if (source.mapped) {
      // A font given as a .jhf path is named in the table by its file name without ".jhf".
      const std::string name = std::filesystem::path(source.font).stem().string();
      fontmaking::placeMappedGlyphs(set, *font, name, table);
    } else {
      fontmaking::placeAsciiGlyphs(set, *font);
    }
  }
  // Runs after the last source, so that the composition sees which letters the sources supplied
  // and can draw on the strokes of all of them.
  if (options.russian) fontmaking::composeRussianLetters(set);
  return set;
}

// The table's glyphs ordered for the pen, with the travel saved on stdout.
void optimizeFont(const Options& options, core::GlyphTable& table) {
  fontmaking::FontPenTravel travel;
  // The table is replaced as a whole, while travel receives the totals for before and after.
  table = fontmaking::optimizedFont(table, &travel);
  const std::string& font = options.output.empty() ? options.input : options.output;
  // filename() returns a temporary path that lives until the end of this statement, long enough
  // for printf to read its characters.
  std::printf("%s: pen-up travel %.0f -> %.0f glyph units, pen lifts %zu -> %zu\n",
              std::filesystem::path(font).filename().c_str(), travel.before.travel,
              travel.after.travel, travel.before.lifts, travel.after.lifts);
}

// The specimen picture of the table written to options.specimen; false after a message.
bool writeSpecimen(const Options& options, const core::GlyphTable& table, char* program) {
  // The picture is drawn off screen; no window system is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to the argument count and vector, so both must outlive it:
  // qtArgc is declared before it and program is a parameter. The platform variable above must also
  // be set by now, as the constructor chooses the platform.
  int qtArgc = 1;
  QGuiApplication application(qtArgc, &program);
  // The title names the font that was read, even if it is also written under another name; an
  // imported font is titled by its output file.
  const std::string source = options.input.empty() ? options.output : options.input;
  const QString title =
      QString::fromStdString(source.empty() ? std::string("shom-import")
                                            : std::filesystem::path(source).filename().string());
  const QByteArray png = shomimport::drawSpecimen(table, title);
  if (png.isEmpty()) {
    report("cannot write " + options.specimen + ": the picture could not be encoded");
    return false;
  }
  core::DiskFileSystem disk;
  // The view borrows the bytes of png, which stays alive and unchanged until the write returns.
  if (const core::FileStatus written =
          disk.writeFile(options.specimen,
                         std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
      !written) {
    report("cannot write " + options.specimen + ": " + written.reason());
    return false;
  }
  return true;
}

}  // namespace

// Gets a table from sources or from a file, passes it through the optional steps, then writes the
// font and draws the specimen from the same final table. Any failure ends the run with exit code 1
// after a message on stderr.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // --help is recognised only as the first argument; further on it is treated like any unknown
  // option.
  if (args.empty() || args.front() == "--help") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 1 : 0;
  }
  const std::optional<Options> options = parseOptions(args);
  if (!options) {
    std::fputs("Try 'shom-import --help'.\n", stderr);
    return 1;
  }

  core::DiskFileSystem disk;
  core::GlyphTable table;
  if (options->input.empty()) {
    const std::optional<fontmaking::GlyphSet> set = importGlyphs(*options);
    if (!set) return 1;
    // The scale is applied here, on the way from glyph set to table, so it has no effect on a font
    // read with --input. The same holds for the name set next.
    table = set->toTable(options->scale);
    table.replaceLine(0, options->name);
  } else {
    std::optional<core::GlyphTable> loaded = core::readFontFile(disk, options->input);
    if (!loaded) {
      report("cannot read the font " + options->input);
      return 1;
    }
    table = std::move(*loaded);
  }
  // Must come before the variants: reordering or joining strokes afterwards could leave a letter
  // and its variants with different structures.
  if (options->optimize) optimizeFont(*options, table);
  // The variants come last, from the glyphs as every step before has left them, so that they
  // share their structure.
  if (!options->variantsFrom.empty()) {
    const std::optional<core::GlyphTable> drawn = core::readFontFile(disk, options->variantsFrom);
    if (!drawn) {
      report("cannot read the font " + options->variantsFrom);
      return 1;
    }
    table = fontmaking::withCopiedVariants(table, *drawn);
  }
  // Works on the table that already holds any variants copied above.
  table = fontmaking::withDerivedVariants(table, options->variants);

  // The font is written before the picture is drawn, so a specimen that fails leaves the finished
  // font on disk although the exit code is 1.
  if (!options->output.empty()) {
    if (const core::FileStatus written = core::writeFontFile(disk, options->output, table);
        !written) {
      report("cannot write " + options->output + ": " + written.reason());
      return 1;
    }
  }
  if (!options->specimen.empty() && !writeSpecimen(*options, table, argv[0])) return 1;
  return 0;
}
