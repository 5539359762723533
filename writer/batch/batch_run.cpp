#include "writer/batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

#include "core/cp1251.h"
#include "core/virtual_clock.h"
#include "folders/program_folders.h"
#include "sender/engine/plot_time.h"
#include "writer/batch/spooled_text.h"
#include "writer/engine/queue/text_queue.h"
#include "writer/engine/run/progress_report.h"
#include "writer/engine/writer.h"

namespace writer {
namespace {

// How long a batch waits for another writer of its program folder to finish, unless --wait says.
constexpr std::chrono::seconds kDefaultPatience{10};

// The progress line on a terminal: rewritten in place a few times a second, wiped before
// anything else is printed and at the end.
class TerminalProgress {
 public:
  TerminalProgress(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  void show(const Writer& writer) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - lastShown_ < std::chrono::milliseconds(100)) return;
    lastShown_ = now;
    const auto sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
    err_ << "\r" << report_.line(sinceStart, RunState::Running, writer.progress()) << "\033[K"
         << std::flush;
    shown_ = true;
  }
  void clear() {
    if (!shown_) return;
    err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  const bool enabled_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastShown_;
  bool shown_ = false;
  ProgressReport report_;
};

class BatchQuestions : public WriterQuestions {
 public:
  BatchQuestions(std::ostream& err, TerminalProgress& progress) : err_(err), progress_(progress) {}
  bool confirmNextCanvas(const std::string&, const std::string&) override { return true; }
  void warnFontNotSelected(const std::string&, const std::string&) override {}
  void showRefusal(const std::string& text, const std::string&) override { reportProblem(text); }
  void showFormulaFailure(const std::string& text) override {
    progress_.clear();
    err_ << "penscribe: String-Debug: " << forTerminal(text) << "\n";
    formulaFailed = true;
  }
  void reportProblem(const std::string& text) override {
    // A file refused because one before it could not be written: that one is named first.
    if (completePendingWrites) completePendingWrites();
    tellProblem(text);
  }
  // A problem the batch found itself, told as it is.
  void tellProblem(const std::string& text) {
    progress_.clear();
    err_ << "penscribe: " << forTerminal(text) << "\n";
    problems = true;
  }
  void tellSeed(std::uint64_t seed) {
    err_ << "penscribe: " << source << ": hand seed " << seed << " (--seed " << seed
         << " repeats it)\n";
  }
  void tellDamagedVariant(const hand::DamagedVariant& variant) {
    err_ << "penscribe: the font's line " << variant.line + 1 << " (variant " << variant.variant
         << " of '" << core::cp1251::toUtf8(std::string(1, static_cast<char>(variant.code)))
         << "') is left out: " << variant.reason << "\n";
  }
  void reportWarning(const std::string& text) override {
    progress_.clear();
    err_ << "penscribe: warning: " << forTerminal(text) << "\n";
  }
  bool formulaFailed = false;
  bool problems = false;
  std::string source;  // the text being run, as named on the command line
  // Reports the files handed over so far, written or not, before a problem is told.
  std::function<void()> completePendingWrites;

 private:
  std::ostream& err_;
  TerminalProgress& progress_;
};

// Nothing is previewed in a batch run.
class NoPreview : public layout::PreviewPainter {
 public:
  void drawSegment(layout::Pixel, layout::Pixel) override {}
  void fillBackground() override {}
  void requestRepaint() override {}
  bool showsStrokes() const override { return false; }
};

// Where a file's lines came from: the canvas of a text.
struct CanvasOfText {
  std::string text;  // the input file, or "standard input"
  int canvas = 0;
};

// Prints each file written once it has its name. A file system that flushes files together
// names them on a thread of its own; completeWrites(), called at least once a second and at the
// end of every text, waits for them, and a problem met then is reported like any other. The first
// file that could not be written is remembered with its canvas: the batch stops there.
class BatchView : public WriterView {
 public:
  BatchView(core::FileSystem& files, std::ostream& out, BatchQuestions& questions,
            TerminalProgress& progress)
      : files_(files), out_(out), questions_(questions), progress_(progress) {}

  // On a terminal, each file's plotting time is estimated once it is printed, with the writer's
  // pen codes.
  void estimatePlotTimes(std::ostream& err, const Writer& writer) {
    estimateOn_ = &err;
    writer_ = &writer;
  }
  // The plotting time of all files estimated so far, when there were several.
  void reportTotalPlotTime() const {
    if (estimated_ < 2) return;
    *estimateOn_ << "penscribe: estimated plot time in all: " << sender::plotTimeText(total_)
                 << "\n";
  }
  // The seed of each text's run, so that a run can be repeated.
  void handSeedUsed(std::uint64_t seed) override {
    progress_.clear();
    questions_.tellSeed(seed);
  }
  void damagedVariantsFound(const std::vector<hand::DamagedVariant>& damaged) override {
    progress_.clear();
    for (const hand::DamagedVariant& variant : damaged) questions_.tellDamagedVariant(variant);
  }
  void outputFileWritten(const std::filesystem::path& path, OutputFile /*kind*/) override {
    written_.push_back({path, currentCanvas()});
  }
  CanvasOfText currentCanvas() const {
    return {currentText, running != nullptr ? running->progress().canvasNumber : 0};
  }

  void completeWrites() {
    const std::vector<core::WriteProblem> problems = files_.completeWrites();
    lastCompleted_ = std::chrono::steady_clock::now();
    for (const core::WriteProblem& problem : problems) {
      const std::string shown = problem.path.string();
      if (problem.written) {
        questions_.reportWarning(shown + " is written; " + problem.reason + ".");
      } else {
        questions_.tellProblem("Could not write " + shown + " (" + problem.reason + ").");
      }
    }
    for (const auto& written : written_) {
      const std::filesystem::path& path = written.first;
      const bool failed = std::any_of(problems.begin(), problems.end(), [&](const auto& problem) {
        return problem.path == path && !problem.written;
      });
      if (failed) {
        if (!unsaved) unsaved = written.second;
        continue;
      }
      progress_.clear();
      out_ << path.string() << "\n";
      if (estimateOn_ != nullptr) estimate(path);
    }
    written_.clear();
  }
  void completeWritesEverySecond() {
    if (std::chrono::steady_clock::now() - lastCompleted_ >= std::chrono::seconds(1)) {
      completeWrites();
    }
  }

  const Writer* running = nullptr;      // whose canvas is being drawn
  std::string currentText;              // the input being run
  std::optional<CanvasOfText> unsaved;  // the first canvas whose file could not take its name

 private:
  core::FileSystem& files_;
  std::ostream& out_;
  BatchQuestions& questions_;
  TerminalProgress& progress_;
  void estimate(const std::filesystem::path& path) {
    const core::FileContent content = files_.readFile(path);
    if (content.state != core::FileContent::State::Read) return;
    const sender::PlotTime time =
        sender::estimatePlotTime(content.bytes, {writer_->penUpCode(), writer_->penDownCode()});
    *estimateOn_ << "penscribe: " << path.string() << ": estimated plot time "
                 << sender::plotTimeText(time) << "\n";
    total_ += time;
    ++estimated_;
  }

  std::vector<std::pair<std::filesystem::path, CanvasOfText>> written_;  // since the last check
  std::ostream* estimateOn_ = nullptr;
  const Writer* writer_ = nullptr;
  sender::PlotTime total_;
  int estimated_ = 0;
  std::chrono::steady_clock::time_point lastCompleted_ = std::chrono::steady_clock::now();
};

// Holds the program folder for this run, waiting up to patience while another writer holds it;
// nothing, after saying who holds it, when it stays held.
std::unique_ptr<core::FolderHold> holdProgramFolder(core::FileSystem& disk,
                                                    const std::filesystem::path& folder,
                                                    std::chrono::seconds patience,
                                                    std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  for (bool told = false;; told = true) {
    core::FolderClaim claim = disk.claimFolder(folder, "penscribe --batch");
    if (claim.hold) return std::move(claim.hold);
    if (std::chrono::steady_clock::now() - start >= patience) {
      err << "penscribe: another writer is at work in " << folder.string() << ": " << claim.holder
          << "; gave up after waiting " << patience.count() << " s, nothing was written\n";
      return nullptr;
    }
    if (!told) {
      err << "penscribe: waiting up to " << patience.count() << " s for " << claim.holder
          << ", which writes in " << folder.string() << "\n";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The end of a batch at a canvas that could not be saved: which canvas of which text, and the
// texts that were not run.
void reportStop(const CanvasOfText& unsaved, const std::vector<std::string>& notRun,
                std::ostream& err) {
  err << "penscribe: stopped: canvas " << unsaved.canvas << " of " << unsaved.text
      << " could not be saved, and nothing after it was written";
  if (!notRun.empty()) {
    err << "; not run:";
    for (const std::string& file : notRun) err << " " << (file == "-" ? "standard input" : file);
  }
  err << "\n";
}

// Names each character of the text just loaded that the font lacks, once.
void reportMissingCharacters(const Writer& writer, const std::string& file, std::ostream& err) {
  const std::string source = file == "-" ? "standard input" : file;
  for (const unsigned char code : writer.missingCharacters()) {
    char unicode[16];
    std::snprintf(unicode, sizeof unicode, "U+%04X",
                  static_cast<unsigned>(core::cp1251::toUnicode(code)));
    err << "penscribe: " << source << ": the font has no glyph for '"
        << core::cp1251::toUtf8(std::string(1, static_cast<char>(code))) << "' (" << int{code}
        << ", " << unicode << ")\n";
  }
}

// Names in one line the characters of the text just run whose ink reached left of the canvas.
void reportInkLeftOfCanvas(const Writer& writer, const std::string& file, std::ostream& err) {
  const std::vector<unsigned char>& codes = writer.inkLeftOfCanvas();
  if (codes.empty()) return;
  std::string named;
  for (const unsigned char code : codes) {
    named += (named.empty() ? "'" : ", '") +
             core::cp1251::toUtf8(std::string(1, static_cast<char>(code))) + "'";
  }
  err << "penscribe: " << (file == "-" ? "standard input" : file)
      << ": ink left of the canvas (X < 0), written as it is, for " << named
      << "; a left margin (pole in pysk.ini) keeps it on the paper\n";
}

// Names each character of the text just loaded that Windows-1251 lacks, once.
void reportOutsideCodePage(const Writer& writer, const std::string& file, std::ostream& err) {
  const std::string source = file == "-" ? "standard input" : file;
  for (const char32_t character : writer.outsideCodePage()) {
    char unicode[16];
    std::snprintf(unicode, sizeof unicode, "U+%04X", static_cast<unsigned>(character));
    err << "penscribe: " << source << ": '" << core::cp1251::characterToUtf8(character) << "' ("
        << unicode << ") is not in Windows-1251 and is drawn as '?'\n";
  }
}

}  // namespace

std::string forTerminal(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

std::string batchUsage() {
  return "Usage: penscribe [--home DIR]              the window\n"
         "       penscribe --batch [--home DIR] [--svg] [FILE ...]\n"
         "\n"
         "Writes G-code for each text FILE in order ('-' or none: standard input) with the\n"
         "settings of DIR/pysk.ini and the font DIR/Fonts/1.shom, or DIR/Fonts/NAME.shom for a\n"
         "file named like 'note-NAME.txt'. Files go to DIR/G-c/1.nc, 2.nc, ... (one per full\n"
         "canvas and, when \"flag avto sohr\" is 0, one per text); their paths are printed.\n"
         "DIR is the folder --home names; else the program's own folder when it holds a\n"
         "pysk.ini that can be written; else ~/Penscribe/, made on the first run with the\n"
         "shipped settings. A font missing from DIR/Fonts/ is taken from the shipped fonts.\n"
         "On a terminal a progress line shows on standard error during the run. Characters\n"
         "of a text that the font has no glyph for are named on stderr, and so are those\n"
         "whose ink lies left of the canvas (X < 0). The batch stops at the first file it\n"
         "cannot write: the texts after it are not run (exit status 1).\n"
         "\n"
         "  --svg       also write an SVG drawing of each file's strokes beside it (N.svg),\n"
         "              as the window's \"also SVG\" does\n"
         "  --seed N    the seed of the hand (\"pocherk\", \"varianty\" in pysk.ini) for every\n"
         "              text, in place of \"zerno\": a whole number from 0 to 4294967295. The\n"
         "              seed each text took is named on stderr while the hand is on\n"
         "  --wait SECONDS  how long to wait while another penscribe (a window or a batch)\n"
         "              writes in DIR; then exit with status 1 (default 10 seconds)\n"
         "  --help      this text\n"
         "  --version   the program's version\n";
}

int runBatch(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
             core::FileSystem& disk, BatchStreams streams,
             const std::filesystem::path& sharedFolder) {
  std::vector<std::string> files;
  bool svg = false;
  std::optional<std::uint64_t> seed;
  std::chrono::seconds patience = kDefaultPatience;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--batch") continue;
    if (args[i] == "--seed") {
      const std::string value = i + 1 < args.size() ? args[++i] : std::string();
      if (!handValueProblem(HandKey::Seed, value).empty() || value.empty()) {
        streams.err << "penscribe: --seed takes a whole number from 0 to " << kLargestSeed
                    << ", not '" << value << "'\n";
        return 2;
      }
      seed = std::stoull(value);
      continue;
    }
    if (args[i] == "--wait") {
      const std::string seconds = i + 1 < args.size() ? args[++i] : std::string();
      const bool number = !seconds.empty() && seconds.size() < 7 &&
                          seconds.find_first_not_of("0123456789") == std::string::npos;
      if (!number) {
        streams.err << "penscribe: --wait needs a number of seconds\n" << batchUsage();
        return 2;
      }
      patience = std::chrono::seconds(std::stoi(seconds));
      continue;
    }
    if (args[i] == "--svg") {
      svg = true;
      continue;
    }
    if (args[i] == "--home") {
      ++i;  // the caller has taken DIR as the program folder
      continue;
    }
    if (args[i] == "--help") {
      streams.out << batchUsage();
      return 0;
    }
    if (args[i] == "--version") {
      streams.out << "penscribe " << PENSCRIBE_VERSION << "\n";
      return 0;
    }
    if (args[i].size() > 1 && args[i][0] == '-') {
      streams.err << "penscribe: unknown option " << args[i] << "\n" << batchUsage();
      return 2;
    }
    files.push_back(args[i]);
  }
  if (files.empty()) files.push_back("-");

  const std::unique_ptr<core::FolderHold> hold =
      holdProgramFolder(disk, programFolder, patience, streams.err);
  if (!hold) return 1;

  core::VirtualClock clock;
  TerminalProgress progress(streams.err, streams.showProgress);
  BatchQuestions questions(streams.err, progress);
  NoPreview preview;
  BatchView view(disk, streams.out, questions, progress);
  questions.completePendingWrites = [&view] { view.completeWrites(); };
  const folders::ProgramFolder folder(programFolder, sharedFolder);
  WriterEnvironment environment{clock, questions, preview, disk, view, folder};
  environment.glyphPace = GlyphPace::WholeGlyphAtOnce;
  environment.freshSeed = [] {
    std::random_device entropy;
    return std::uint64_t{entropy()};
  };
  environment.failedSave = FailedSave::EndRun;
  Writer writer(std::move(environment));
  view.running = &writer;
  if (const std::string problem = writer.settingsProblem(); !problem.empty()) {
    streams.err << "penscribe: no settings: " << problem << "; nothing can be written\n";
    return 1;
  }
  writer.start();
  if (const std::string problem = writer.handSettingsProblem(); !problem.empty()) {
    streams.err << "penscribe: " << forTerminal(problem) << "\nNothing is written.\n";
    return 1;
  }
  if (seed) writer.overrideSeed(*seed);
  if (streams.showProgress) view.estimatePlotTimes(streams.err, writer);
  if (const std::string why = writer.whyNoCharacterFits(); !why.empty()) {
    streams.err << "penscribe: " << forTerminal(why) << " Nothing can be written.\n";
    return 1;
  }
  if (svg) writer.enableSvgForThisRun();
  if (writer.fontLineCount() == 0) {
    streams.err << "penscribe: no font in " << folder.findFont(disk, "1").string()
                << ": the text draws nothing\n";
  }

  bool missingInput = false;
  for (auto file = files.begin(); file != files.end(); ++file) {
    view.currentText = *file == "-" ? "standard input" : *file;
    questions.source = *file == "-" ? "standard input" : *file;
    // The text is spooled, so that a text of any length takes little memory; when no temporary
    // file can hold it, it is read into memory.
    if (*file == "-") {
      if (auto text = spoolTextStream(streams.in)) {
        writer.loadText(std::move(text));
      } else {
        writer.loadText(std::string(std::istreambuf_iterator<char>(streams.in), {}));
      }
    } else {
      if (!disk.isFile(*file)) {
        streams.err << "penscribe: cannot read " << *file << ": no such file\n";
        missingInput = true;
        continue;
      }
      if (const auto font = fontNameOf(*file)) {
        const std::filesystem::path fontPath = folder.findFont(disk, *font);
        if (disk.isFile(fontPath)) writer.loadFontFile(fontPath);
      }
      if (auto text = spoolTextFile(disk, *file)) {
        writer.loadText(std::move(text));
      } else {
        // The batch reads at once; a file that cannot be read is reported and takes no number.
        bool loaded = false;
        writer.loadTextFile(*file, [&loaded](bool done) { loaded = done; });
        if (!loaded) continue;
      }
    }
    if (!writer.text().empty()) {
      reportOutsideCodePage(writer, *file, streams.err);
      reportMissingCharacters(writer, *file, streams.err);
    }
    writer.toggleRunState();
    // In steps, so that the progress line moves; a step is about a thousand glyphs.
    constexpr std::uint64_t kStep = 1024;
    while (clock.runUntilIdle(kStep) == kStep && !view.unsaved) {
      progress.show(writer);
      view.completeWritesEverySecond();
    }
    progress.clear();
    view.completeWrites();
    reportInkLeftOfCanvas(writer, *file, streams.err);
    if (questions.formulaFailed) return 1;
    if (writer.lastSaveFailed() && !view.unsaved) view.unsaved = view.currentCanvas();
    if (view.unsaved) {
      reportStop(*view.unsaved, std::vector<std::string>(std::next(file), files.end()),
                 streams.err);
      return 1;
    }
  }
  if (!writer.autoSave() && !writer.outputLines().empty()) {
    writer.saveOutput();
    clock.runUntilIdle();
    view.completeWrites();
  }
  view.reportTotalPlotTime();
  return missingInput || questions.problems ? 1 : 0;
}

}  // namespace writer
