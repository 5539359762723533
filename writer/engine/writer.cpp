#include "writer/engine/writer.h"

#include <algorithm>

#include "core/font_name.h"
#include "core/profile_file.h"
#include "writer/engine/font_loader.h"
#include "writer/engine/header_footer.h"
#include "writer/engine/line_layout.h"
#include "writer/engine/missing_characters.h"
#include "writer/engine/output_files.h"
#include "writer/engine/output_line_builder.h"
#include "writer/engine/output_list.h"
#include "writer/engine/pen_codes.h"
#include "writer/engine/preview_canvas.h"
#include "writer/engine/svg_setting.h"
#include "writer/engine/text_queue.h"
#include "writer/engine/text_walker.h"

namespace writer {

// The parts of the writer and the run loop that wires their signals together.
struct Writer::Parts : FormulaReporter,
                       SettingsListener,
                       LayoutListener,
                       FontListener,
                       TextWalkerListener,
                       QueueListener {
  explicit Parts(WriterEnvironment environment)
      : env(std::move(environment)),
        profile(env.programFolder / "pysk.ini"),
        settings(profile, *this, *this),
        penCodes(profile),
        headerFooter(profile),
        preview(
            env.preview, [this] { return settings.canvasHeight(); }, *this),
        layout(settings, preview, *this, *this),
        output(env.view),
        builder(layout, settings, penCodes, preview, output),
        svg(profile),
        files(env.programFolder, env.scheduler, output, headerFooter, env.trash, env.questions,
              *this, env.view, settings, svg),
        font(env.programFolder, env.scheduler, env.questions, *this, env.sharedFolder),
        walker(*this),
        queue(env.programFolder, env.scheduler, walker, env.trash, env.questions, *this, env.view,
              *this, env.sharedFolder),
        nextCanvasTimer(env.scheduler.createTimer(core::Scheduler::Repeat::Once, [this] {
          ++progress.canvasNumber;
          layout.nextCanvas();
        })) {}

  // Run control.
  // Pausing and resuming take effect between glyphs: a glyph still being walked, or waiting for
  // the next canvas, is finished first and then takes the next character by itself.
  void toggleRunState() {
    runState = runState == RunState::Stopped ? RunState::Running : RunState::Stopped;
    env.view.runStateChanged(runState);
    if (runState == RunState::Running) {
      countCharacters();
      if (!characterInProgress()) walker.step();
    }
  }
  bool characterInProgress() const { return font.isWalking() || nextCanvasTimer->isActive(); }
  // The Save button likewise: a glyph being walked is finished first, so no file ends inside it.
  void saveRequested() {
    if (font.isWalking()) {
      saveAfterGlyph = true;
    } else {
      files.saveOutput();
    }
  }
  void stopRun() {
    if (runState == RunState::Running) toggleRunState();
  }
  // The characters of the text area that the font lacks, told to the view when they change. The
  // emptied text area at the end of a run keeps the last text's count in view.
  void updateMissingCharacters() {
    std::vector<unsigned char> now = writer::missingCharacters(walker.text(), font.table());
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
    progress.characterCount = walker.walkText().size();
    const std::int64_t done = walker.position() - (characterInProgress() ? 1 : 0);
    progress.charactersDone = std::min(progress.characterCount,
                                       static_cast<std::size_t>(std::max<std::int64_t>(0, done)));
  }

  // FormulaReporter.
  void formulaFailed(const core::FormulaFailure& failure) override {
    env.questions.showFormulaFailure(failure.writerMessage());
  }

  // SettingsListener.
  void settingTextChanged(SettingField field, const std::string& text) override {
    env.view.settingTextChanged(field, text);
  }
  void canvasHeightChanged(double height) override { layout.canvasHeightChanged(height); }

  // TextWalkerListener.
  void characterReady(const std::string& character) override {
    currentCharacter = character;
    layout.checkCharacter(character);
  }
  void textEnded() override {
    stopRun();
    walker.clearText();
    if (autoSaveFlag == 0) files.saveOutput();
    if (queue.length() > 0) queue.advance();
  }
  void textEdited(const std::string& text) override { font.checkFontSelected(text); }
  void textReplaced(const std::string& text) override {
    // A finished text, emptied at its end, keeps its counts until the next text arrives.
    if (!text.empty()) countCharacters();
    env.view.textAreaReplaced(text);
    if (!text.empty()) updateMissingCharacters();
  }

  // LayoutListener.
  void newLineNeeded() override { layout.newLine(); }
  void canvasFull(const core::Value& roomSum) override {
    if (!env.questions.confirmNextCanvas("Следующий холст\r\nThe next canvas", roomSum.toText())) {
      return;  // the run stays Running and takes no character until Start is pressed twice
    }
    files.saveOutput();
    if (!nextCanvasTimer->isActive()) nextCanvasTimer->start(std::chrono::milliseconds(90));
  }
  void characterAccepted() override {
    const int code = currentCharacter.empty() ? 0 : static_cast<unsigned char>(currentCharacter[0]);
    font.selectGlyph(code);
    font.startWalk();
    if (code == 10) layout.newLine();
  }
  void outputCleared() override {
    output.clear();
    builder.startNewProgram();
  }

  // FontListener.
  void onCommand(const std::string& command) override {
    layout.placeLine(command);
    builder.addCommand(command);
  }
  void onGlyphDone() override {
    progress.charactersDone = static_cast<std::size_t>(walker.position());
    layout.advanceCharacter();
    if (saveAfterGlyph) {
      saveAfterGlyph = false;
      files.saveOutput();
    }
    if (runState == RunState::Running) walker.step();
  }

  // QueueListener.
  void queuedFontFound(const std::filesystem::path& fontPath) override {
    font.loadFont(fontPath);
    updateMissingCharacters();
  }
  void queuedTextLoaded() override { toggleRunState(); }
  bool runStopped() const override { return runState == RunState::Stopped; }

  // Constant after construction.
  WriterEnvironment env;
  core::ProfileFile profile;
  // The parts, in the order they depend on each other.
  LayoutSettings settings;
  PenCodes penCodes;
  HeaderFooter headerFooter;
  PreviewCanvas preview;
  LineLayout layout;
  OutputList output;
  OutputLineBuilder builder;
  SvgSetting svg;
  OutputFiles files;
  FontLoader font;
  TextWalker walker;
  TextQueue queue;
  std::unique_ptr<core::Timer> nextCanvasTimer;
  // State.
  RunState runState = RunState::Stopped;
  int autoSaveFlag = 0;
  bool saveAfterGlyph = false;  // Save was pressed while a glyph was being walked
  std::string currentCharacter;
  RunProgress progress;
  std::vector<unsigned char> missing;
};

Writer::Writer(WriterEnvironment environment)
    : parts_(std::make_unique<Parts>(std::move(environment))) {}

Writer::~Writer() = default;

void Writer::start() {
  Parts& p = *parts_;
  p.settings.loadSettings();
  p.eraseRequested();
  p.runState = RunState::Stopped;
  p.env.view.runStateChanged(p.runState);
  p.penCodes.load();
  p.headerFooter.load();
  p.env.view.penCodesLoaded(p.penCodes.penDown(), p.penCodes.penUp());
  p.autoSaveFlag = readAutoSaveFlag(p.profile);
  p.env.view.saveButtonVisibilityChanged(p.autoSaveFlag != 0);
  p.svg.load();
  p.env.view.alsoSvgLoaded(p.svg.enabled());
  p.font.loadDefaultFont();
  p.files.resetNumbering();
}

void Writer::toggleRunState() { parts_->toggleRunState(); }
void Writer::saveOutput() { parts_->saveRequested(); }
void Writer::erase() { parts_->eraseRequested(); }

bool Writer::chooseFont(const std::string& path) {
  if (!core::isAcceptedFontName(path)) return false;
  parts_->font.loadFont(path);
  parts_->updateMissingCharacters();
  return true;
}

void Writer::loadTextFile(const std::filesystem::path& path) { parts_->walker.loadTextFile(path); }
void Writer::loadFontFile(const std::filesystem::path& path) {
  parts_->font.loadFont(path);
  parts_->updateMissingCharacters();
}
void Writer::loadText(std::string_view bytes) { parts_->walker.loadText(bytes); }
void Writer::editText(std::string bytes) {
  parts_->walker.editText(std::move(bytes));
  parts_->countCharacters();
  parts_->updateMissingCharacters();
}

void Writer::editSetting(SettingField field, std::string text, std::size_t caret) {
  parts_->settings.edit(field, std::move(text), caret);
}

void Writer::editPenDownCode(std::string text) { parts_->penCodes.setPenDown(std::move(text)); }
void Writer::editPenUpCode(std::string text) { parts_->penCodes.setPenUp(std::move(text)); }
bool Writer::editHeader(std::string_view text) { return parts_->headerFooter.setHeader(text); }
bool Writer::editFooter(std::string_view text) { return parts_->headerFooter.setFooter(text); }
void Writer::editAlsoSvg(bool on) { parts_->svg.set(on); }
void Writer::enableSvgForThisRun() { parts_->svg.enableForThisRun(); }
void Writer::fileAdded(const std::string& path) { parts_->queue.fileAdded(path); }

RunState Writer::runState() const { return parts_->runState; }
bool Writer::autoSave() const { return parts_->autoSaveFlag == 0; }
const std::deque<std::string>& Writer::outputLines() const { return parts_->output.lines(); }
const std::string& Writer::text() const { return parts_->walker.text(); }
const std::string& Writer::settingText(SettingField field) const {
  return parts_->settings.text(field);
}
const std::string& Writer::penDownCode() const { return parts_->penCodes.penDown(); }
const std::string& Writer::penUpCode() const { return parts_->penCodes.penUp(); }
const std::string& Writer::header() const { return parts_->headerFooter.header(); }
const std::string& Writer::footer() const { return parts_->headerFooter.footer(); }
std::filesystem::path Writer::watchedFolder() const { return parts_->queue.watchedFolder(); }
std::size_t Writer::queueLength() const { return parts_->queue.length(); }
RunProgress Writer::progress() const { return parts_->progress; }
std::size_t Writer::fontLineCount() const { return parts_->font.table().lineCount(); }
bool Writer::alsoSvg() const { return parts_->svg.enabled(); }
const std::vector<unsigned char>& Writer::missingCharacters() const { return parts_->missing; }

}  // namespace writer
