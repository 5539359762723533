#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/glyph_table.h"
#include "folders/settings_file.h"
#include "layout/line_layout.h"
#include "layout/page_settings.h"
#include "layout/preview_canvas.h"
#include "writer/engine/output/output_files.h"
#include "writer/engine/output/output_line_builder.h"
#include "writer/engine/output/output_list.h"
#include "writer/engine/ports/writer_environment.h"
#include "writer/engine/queue/settling_files.h"
#include "writer/engine/queue/text_queue.h"
#include "writer/engine/run/font_loader.h"
#include "writer/engine/run/run_hand.h"
#include "writer/engine/settings/hand_settings.h"
#include "writer/engine/settings/header_footer.h"
#include "writer/engine/settings/pen_codes.h"
#include "writer/engine/settings/speed_setting.h"
#include "writer/engine/settings/svg_setting.h"
#include "writer/engine/text/missing_characters.h"
#include "writer/engine/text/text_walker.h"

namespace writer {

// The run loop: owns the parts of the writer and wires their signals together, from a character
// of the text through the layout, the glyph walk and the output lines to the next character.
struct RunLoop : layout::FormulaReporter,
                 layout::SettingsListener,
                 layout::LayoutListener,
                 FontListener,
                 TextWalkerListener,
                 QueueListener,
                 layout::TextAhead {
  explicit RunLoop(WriterEnvironment environment)
      : env(std::move(environment)),
        settingsFile(env.files, env.programFolder, env.questions),
        settings(settingsFile, *this, *this),
        penCodes(settingsFile),
        headerFooter(settingsFile),
        page(settingsFile),
        speed(settingsFile),
        preview(
            env.preview, [this] { return settings.canvasHeight().toReal(); }, *this),
        layout(settings, preview, *this, *this),
        output(env.view),
        builder(layout, settings, penCodes, preview, output),
        svg(settingsFile),
        files(env.programFolder, env.files, env.scheduler, output, headerFooter, env.questions,
              *this, env.view, settings, svg, env.failedSave),
        font(env.programFolder, env.files, env.scheduler, env.questions, *this, env.glyphPace),
        handSettings(settingsFile),
        runHand(handSettings, font, env.freshSeed ? env.freshSeed : followingSeeds()),
        immediateReader(env.files),
        walker(env.textReader != nullptr ? *env.textReader : immediateReader, *this),
        queue(env.programFolder, env.files, env.scheduler, walker, env.questions, *this, env.view,
              *this),
        arrivals(env.scheduler, [this](const std::string& path) { queue.fileAdded(path); }),
        nextCanvasTimer(env.scheduler.createTimer(core::Scheduler::Repeat::Once, [this] {
          ++progress.canvasNumber;
          layout.nextCanvas();
        })) {
    layout.setPage(page, *this);
    layout.setHand(&runHand.hand());
    runHand.onDamagedVariants = [this](const std::vector<hand::DamagedVariant>& damaged) {
      env.view.damagedVariantsFound(damaged);
    };
  }

  // Seeds when the environment gives none: one after the other from a fixed start.
  static std::function<std::uint64_t()> followingSeeds() {
    return [next = std::uint64_t{1}]() mutable { return next++; };
  }

  // Run control.
  // Pausing and resuming take effect between glyphs: a glyph still being walked, or waiting for
  // the next canvas, is finished first and then takes the next character by itself.
  // A run on settings that leave no room for a character does not start: the user is told which
  // settings to change, once, instead of being asked for the next canvas at every character.
  void toggleRunState() {
    if (runState == RunState::Stopped && refusedForNoRoom()) return;
    if (runState == RunState::Stopped) warnIfNothingIsDrawn();
    runState = runState == RunState::Stopped ? RunState::Running : RunState::Stopped;
    env.view.runStateChanged(runState);
    if (runState == RunState::Running) {
      keepsText = true;
      countCharacters();
      if (characterInProgress()) return;
      if (walker.position() == 0) startHandRun();
      if (canvasUnsaved) {
        // The character that found the canvas full asks again, so the save is tried again.
        canvasUnsaved = false;
        layout.checkCharacter(currentCharacter);
      } else if (walker.position() == 0 && walker.walkLength() > 0 && !beginText()) {
        stopRun();
      } else {
        walker.step();
      }
    }
  }
  // A text begins at its first character; on a fresh canvas when the page asks for one, as
  // Erase makes it. The lines of the canvas before go to their own file first (false when they
  // could not be written: the text does not begin).
  bool beginText() {
    layout.textStarts();
    if (!inkLeft.empty()) {
      inkLeft.clear();
      env.view.inkLeftOfCanvasChanged(inkLeft);
    }
    if (!page.freshCanvas()) return true;
    if (output.unsavedCount() > 0 && !saveOutput()) return false;
    eraseRequested();
    return true;
  }
  // A run from the first character of a text: the hand begins anew with the run's seed.
  void startHandRun() {
    const std::uint64_t seed = runHand.startRun();
    if (runHand.changesDrawing()) env.view.handSeedUsed(seed);
  }
  bool characterInProgress() const { return font.isWalking() || nextCanvasTimer->isActive(); }
  // The output list's unsaved lines to their file, with the lines joined writing and smooth
  // curves hold back.
  bool saveOutput() {
    builder.releasePendingLines();
    return files.saveOutput();
  }
  // The hand's settings were read or changed: they hold from the next letter on.
  void handSettingsChanged() {
    runHand.settingsChanged();
    layout.setJoinedWriting(handSettings.choice().joined);
    builder.setSmoothing(handSettings.choice().smooth, handSettings.choice().smoothTolerance);
  }
  // The Save button likewise: a glyph being walked is finished first, so no file ends inside it.
  void saveRequested() {
    if (font.isWalking()) {
      saveAfterGlyph = true;
    } else {
      saveOutput();
    }
  }
  void stopRun() {
    if (runState == RunState::Running) toggleRunState();
  }
  // Settings that draw nothing are told before the run, once for each such choice of them; the
  // run goes on, as the user may mean it.
  void warnIfNothingIsDrawn() {
    std::string why = layout.whyNothingIsDrawn();
    if (!why.empty() && why != lastNothingDrawnWarning) env.questions.reportWarning(why);
    lastNothingDrawnWarning = std::move(why);
  }
  bool refusedForNoRoom() {
    const std::string why = layout.whyNoCharacterFits();
    if (why.empty()) return false;
    env.questions.reportProblem(why);
    return true;
  }
  // The characters of the text area that the font lacks, told to the view when they change. The
  // emptied text area at the end of a run keeps the last text's count in view.
  void updateMissingCharacters() {
    std::vector<unsigned char> now;
    walker.forEachPiece([&](std::string_view piece) {
      for (const unsigned char code : writer::missingCharacters(piece, font.table())) {
        if (std::find(now.begin(), now.end(), code) == now.end()) now.push_back(code);
      }
    });
    if (now == missing) return;
    missing = std::move(now);
    env.view.missingCharactersChanged(missing);
  }
  void eraseRequested() {
    layout.resetLayout();
    walker.resetPosition();
    layout.newLine();
    progress.canvasNumber = 1;
    countCharacters();
  }
  // The text in the text area becomes the one the progress counts; a character still being
  // drawn is not done yet.
  void countCharacters() {
    progress.characterCount = walker.walkLength();
    const std::int64_t done = walker.position() - (characterInProgress() ? 1 : 0);
    progress.charactersDone = std::min(progress.characterCount,
                                       static_cast<std::size_t>(std::max<std::int64_t>(0, done)));
  }

  // FormulaReporter.
  void formulaFailed(const core::FormulaFailure& failure) override {
    env.questions.showFormulaFailure(failure.writerMessage());
  }

  // SettingsListener.
  void settingTextChanged(layout::SettingField field, const std::string& text,
                          std::size_t caret) override {
    env.view.settingTextChanged(field, text, caret);
  }
  void canvasHeightChanged(double height) override { layout.canvasHeightChanged(height); }

  // TextWalkerListener.
  void characterReady(const std::string& character) override {
    currentCharacter = character;
    layout.checkCharacter(character);
  }
  void textEnded() override {
    builder.releasePendingLines();  // the next text's first letter joins none of this one
    stopRun();
    runFromQueue = false;
    walker.clearText();
    keepsText = false;
    if (autoSaveFlag == 0) saveOutput();
    if (queue.length() > 0) queue.advance();
  }
  void textEdited(const std::string& text) override { font.checkFontSelected(text); }
  void textReplaced(std::string_view text) override {
    // A finished text, emptied at its end, keeps its counts until the next text arrives.
    if (!text.empty()) countCharacters();
    env.view.textAreaReplaced(text);
    if (!text.empty()) {
      updateMissingCharacters();
      env.view.outsideCodePageChanged(walker.outsideCodePage());
    }
  }

  // LayoutListener.
  void newLineNeeded() override { layout.newLine(); }
  void canvasFull(const core::Value& roomSum) override {
    // Settings changed during the run so that no character fits a new canvas either.
    if (refusedForNoRoom()) {
      stopRun();
      return;
    }
    if (!env.questions.confirmNextCanvas("Следующий холст\r\nThe next canvas", roomSum.toText())) {
      return;  // the run stays Running and takes no character until Start is pressed twice
    }
    // A canvas that could not be saved stays: the next canvas would empty the output list. The
    // run stops, and Start asks again for the same character (the batch ends there).
    if (!saveOutput()) {
      canvasUnsaved = true;
      stopRun();
      return;
    }
    if (!nextCanvasTimer->isActive()) nextCanvasTimer->start(std::chrono::milliseconds(90));
  }
  void characterAccepted() override {
    const int code = currentCharacter.empty() ? 0 : static_cast<unsigned char>(currentCharacter[0]);
    // A character the layout skips has no glyph to walk: its walk ends at once.
    font.selectGlyph(
        layout.skipsCharacter() ? -1 : runHand.beginCharacter(code, walker.letterPosition()));
    font.startWalk();
    if (code == 10) layout.newLine();
  }
  void outputCleared() override {
    output.clear();
    builder.startNewProgram();
    canvasUnsaved = false;
  }

  // FontListener.
  void onCommand(const core::ParsedCommand& command) override {
    if (env.evaluation == CommandEvaluation::Parsed) {
      layout.placeCommand(command);
      builder.addCommand(command);
    } else {
      layout.placeLine(command.text);
      builder.addCommand(command.text);
    }
  }
  void onGlyphDone() override {
    progress.charactersDone = static_cast<std::size_t>(walker.position());
    layout.advanceCharacter();
    if (builder.takeInkLeftOfCanvas()) noteInkLeftOfCanvas();
    if (saveAfterGlyph) {
      saveAfterGlyph = false;
      saveOutput();
    }
    if (runState == RunState::Running) walker.step();
  }

  // The character just drawn put ink left of the canvas: named once a text.
  void noteInkLeftOfCanvas() {
    const auto code =
        static_cast<unsigned char>(currentCharacter.empty() ? 0 : currentCharacter[0]);
    if (std::find(inkLeft.begin(), inkLeft.end(), code) != inkLeft.end()) return;
    inkLeft.push_back(code);
    env.view.inkLeftOfCanvasChanged(inkLeft);
  }

  // TextAhead.
  int codeAhead(std::size_t k) override { return walker.codeAhead(k); }
  const layout::GlyphReach& reachOf(int code) override { return font.reachOf(code); }

  // QueueListener.
  void queuedFontFound(const std::filesystem::path& fontPath) override {
    font.loadFont(fontPath);
    updateMissingCharacters();
  }
  void queuedTextLoaded() override {
    // A queued text is a text of its own: it starts at its first character, wherever the text
    // before it was left.
    walker.resetPosition();
    runFromQueue = true;
    toggleRunState();
  }
  // The queue waits rather than replace a text that is kept (see keepsText).
  bool readyForQueuedText() const override {
    return runState == RunState::Stopped && (walker.text().empty() || !keepsText);
  }

  // Constant after construction.
  WriterEnvironment env;
  folders::SettingsFile settingsFile;
  // The parts, in the order they depend on each other.
  layout::LayoutSettings settings;
  PenCodes penCodes;
  HeaderFooter headerFooter;
  layout::PageSettings page;
  SpeedSetting speed;
  layout::PreviewCanvas preview;
  layout::LineLayout layout;
  OutputList output;
  OutputLineBuilder builder;
  SvgSetting svg;
  OutputFiles files;
  FontLoader font;
  HandSettings handSettings;
  RunHand runHand;
  ImmediateTextFileReader immediateReader;  // when the environment names no reader
  TextWalker walker;
  TextQueue queue;
  SettlingFiles arrivals;  // files added to "dat", until they have settled
  std::unique_ptr<core::Timer> nextCanvasTimer;
  // State.
  RunState runState = RunState::Stopped;
  int autoSaveFlag = 0;
  bool saveAfterGlyph = false;  // Save was pressed while a glyph was being walked
  bool canvasUnsaved = false;   // the save at a full canvas failed; its lines are still listed
  // The text area holds a text that only it holds and that has not ended: the user's own
  // (typed, dropped, read from standard input) or one whose run has begun. A queued file whose
  // text was loaded but that stayed in its folder is not kept.
  bool keepsText = false;
  bool runFromQueue = false;  // the text in the text area came from the queue
  std::string lastNothingDrawnWarning;
  std::string currentCharacter;
  RunProgress progress;
  std::vector<unsigned char> missing;
  // The characters of the text being run whose ink reached left of the canvas, each once.
  std::vector<unsigned char> inkLeft;
};

}  // namespace writer
