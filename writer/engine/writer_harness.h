#pragma once

// Test support: the writer engine on a virtual clock in a program folder in memory, with
// recording fakes for everything it asks of the window.

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/virtual_clock.h"
#include "testing/initial_settings.h"
#include "testing/memory_file_system.h"
#include "testing/recording_painter.h"
#include "writer/engine/writer.h"

namespace writer::testing {

struct RecordingQuestions : WriterQuestions {
  bool confirmNextCanvas(const std::string& text, const std::string& title) override {
    log.push_back("next canvas [" + title + "]");
    (void)text;
    return answerNextCanvas;
  }
  void warnFontNotSelected(const std::string&, const std::string& title) override {
    log.push_back("font not selected [" + title + "]");
  }
  void showFormulaFailure(const std::string& text) override { log.push_back(text); }
  void showRefusal(const std::string& text, const std::string& title) override {
    log.push_back("refusal [" + title + "]: " + text);
  }
  void reportProblem(const std::string& text) override { log.push_back("problem: " + text); }
  bool answerNextCanvas = true;
  std::vector<std::string> log;
};

struct RecordingView : WriterView {
  void runStateChanged(RunState state) override { caption = runStateText(state); }
  void saveButtonVisibilityChanged(bool visible) override { saveButtonVisible = visible; }
  void settingTextChanged(layout::SettingField field, const std::string& text,
                          std::size_t caret) override {
    settingTexts[static_cast<int>(field)] = text;
    settingCarets[static_cast<int>(field)] = caret;
  }
  void outputFileWritten(const std::filesystem::path& path, OutputFile /*kind*/) override {
    written.push_back(path.filename().string());
  }
  void queueItemAppended(const std::string& path) override { appended.push_back(path); }
  void queueItemSelected(std::size_t index) override { selected.push_back(index); }
  void alsoSvgLoaded(bool on) override { alsoSvg = on; }
  void missingCharactersChanged(const std::vector<unsigned char>& codes) override {
    missing = codes;
    ++missingChanges;
  }
  void handSeedUsed(std::uint64_t seed) override { seeds.push_back(seed); }
  void damagedVariantsFound(const std::vector<hand::DamagedVariant>& found) override {
    damaged.push_back(found);
  }
  std::string caption;
  bool saveButtonVisible = true;
  std::string settingTexts[5];
  std::size_t settingCarets[5] = {};
  std::vector<std::string> written;
  std::vector<std::string> appended;  // the queue list's items, as listed
  std::vector<std::size_t> selected;
  bool alsoSvg = false;
  std::vector<unsigned char> missing;
  int missingChanges = 0;
  std::vector<std::uint64_t> seeds;
  std::vector<std::vector<hand::DamagedVariant>> damaged;
};

using testing_support::initialSettings;
using testing_support::RecordingPainter;
using testing_support::settingsWithCanvas;

// A font of 256 lines (or as many as asked) whose listed lines hold the given glyph codes. Line 0
// names the font, so the writer takes it as selected.
inline std::string fontText(const std::vector<std::pair<int, std::string>>& glyphs,
                            std::size_t lineCount = 256) {
  std::vector<std::string> lines(lineCount);
  lines[0] = "Test font";
  for (const auto& [code, glyph] : glyphs) lines[static_cast<std::size_t>(code)] = glyph;
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a file, without their CR LF.
inline std::vector<std::string> linesOf(const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The glyph of 'I' from the worked example: a stroke from (2, 0) up to (2, 10).
inline const char* kGlyphI = "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G0 Z4|";

class WriterHarness {
 public:
  // A program folder with G-c/ and dat/, the given settings and default font (none when empty).
  explicit WriterHarness(const std::string& settings = initialSettings(),
                         const std::string& defaultFont = fontText({{73, kGlyphI}})) {
    files.addFolder(home / "G-c");
    files.addFolder(home / "dat");
    files.addFolder(home / "Fonts");
    if (!settings.empty()) files.addFile(home / "pysk.ini", settings);
    if (!defaultFont.empty()) files.addFile(home / "Fonts/1.shom", defaultFont);
  }

  // Builds and starts the writer (after the test has laid out its files).
  Writer& start(CommandEvaluation evaluation = CommandEvaluation::Parsed,
                GlyphPace pace = GlyphPace::OneCommandPerMillisecond) {
    WriterEnvironment environment{clock, questions, painter,
                                  files, view,      folders::ProgramFolder(home)};
    environment.evaluation = evaluation;
    environment.glyphPace = pace;
    writer = std::make_unique<Writer>(std::move(environment));
    writer->start();
    return *writer;
  }

  // Types a text (as the user would) and presses Start, then runs until all timers are idle.
  void run(const std::string& text) {
    writer->editText(text);
    writer->toggleRunState();
    clock.runUntilIdle(10'000'000);
  }

  std::string file(const std::string& name) const {
    return files.file(home / "G-c" / name).value_or("<missing>");
  }

  // The names of the files moved to the trash, in order.
  std::vector<std::string> trashed() const {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files.trashed()) {
      names.push_back(std::filesystem::path(path).filename().string());
    }
    return names;
  }

  const std::filesystem::path home = "/home/user/penscribe";
  testing_support::MemoryFileSystem files;
  core::VirtualClock clock;
  RecordingQuestions questions;
  RecordingPainter painter;
  RecordingView view;
  std::unique_ptr<Writer> writer;
};

}  // namespace writer::testing
