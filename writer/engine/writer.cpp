/*
 * Carries commands, edits and questions from outside to the parts of one RunLoop, where the state
 * used here lives. A call to start loads the stored settings part by part and shows them in the
 * view; the edit methods then change those same parts. Text comes in by loading or typing and goes
 * to the walker, while the flags beside it record whether the text is to be kept and whether the
 * run came from the queue. Before closing, whatClosingLoses describes what is at stake and
 * saveBeforeClosing stops the run and saves.
 */
#include "writer/engine/writer.h"

#include "core/font_name.h"
#include "core/number_text.h"
#include "layout/fitting_interval.h"
#include "writer/engine/closing_loss.h"
#include "writer/engine/run/run_loop.h"

namespace writer {

Writer::Writer(WriterEnvironment environment)
    : runLoop_(std::make_unique<RunLoop>(std::move(environment))) {}

// Defined here, where run_loop.h makes RunLoop a complete type, as unique_ptr needs in order to
// delete it.
Writer::~Writer() = default;

// The order matters: the settings file is opened before anything is read from it, and each part is
// loaded before its values go to the view. The run state is set to Stopped before the view hears
// of it.
void Writer::start(folders::MissingSettings missing) {
  RunLoop& p = *runLoop_;
  // What a save killed half-way left behind in the folders the writer writes.
  for (const auto& folder : {p.env.programFolder.path(), p.env.programFolder.outputFolder()}) {
    p.env.files.removeStaleTemporaries(folder);
  }
  p.settingsFile.open(missing);
  p.settings.loadSettings();
  p.page.load();
  p.eraseRequested();
  p.runState = RunState::Stopped;
  p.env.view.runStateChanged(p.runState);
  p.penCodes.load();
  p.headerFooter.load();
  p.env.view.penCodesLoaded(p.penCodes.penDown(), p.penCodes.penUp());
  p.autoSaveFlag = readAutoSaveFlag(p.settingsFile);
  // The flag is inverted: 0 means saving by itself, as autoSave tells, and any other value shows
  // the save button.
  p.env.view.saveButtonVisibilityChanged(p.autoSaveFlag != 0);
  p.svg.load();
  p.handSettings.load();
  p.handSettingsChanged();
  p.env.view.alsoSvgLoaded(p.svg.enabled());
  p.speed.load();
  // The pace was just loaded, so it is applied to the font without being set in the speed settings
  // again.
  editSpeed(p.speed.pace(), false);
  p.env.view.speedLoaded(p.speed.pace());
  p.font.loadDefaultFont();
  p.files.resetNumbering();
}

void Writer::toggleRunState() { runLoop_->toggleRunState(); }
void Writer::saveOutput() { runLoop_->saveRequested(); }
void Writer::erase() { runLoop_->eraseRequested(); }

// Only the name is judged here, and a refused one leaves the current font in place. The result
// tells whether the name was accepted, not how the load went.
bool Writer::chooseFont(const std::string& path) {
  if (!core::isAcceptedFontName(path)) {
    runLoop_->env.questions.showRefusal(
        "Не поддерживаемый формат файла!!!\r\n\r\nFile Type Not Supported",
        core::fileExtension(path));
    return false;
  }
  runLoop_->font.loadFont(path);
  // Which characters have no glyph depends on the font, so the list is made again after each load.
  runLoop_->updateMissingCharacters();
  return true;
}

void Writer::loadTextFile(const std::filesystem::path& path,
                          std::function<void(bool loaded)> done) {
  RunLoop& p = *runLoop_;
  // Both flags are set before the read is asked for, since the reader may hand the text over only
  // after this call has returned.
  p.keepsText = true;
  p.runFromQueue = false;
  // The callback holds a reference to the RunLoop, which must therefore outlive a read still
  // pending. The path is copied, as the caller's may be gone by then.
  p.walker.loadTextFile(path, [&p, path, done = std::move(done)](bool loaded) {
    // A folder or a file gone changes nothing; a file that is there but cannot be read is told.
    if (!loaded && p.env.files.isFile(path)) {
      const std::string shown = path.string();
      p.env.questions.reportProblem("Не удалось прочитать файл " + shown +
                                    "\r\nCould not read the file " + shown + ".");
    }
    if (done) done(loaded);
  });
}
// Unlike chooseFont, this loads the path without checking its name.
void Writer::loadFontFile(const std::filesystem::path& path) {
  runLoop_->font.loadFont(path);
  runLoop_->updateMissingCharacters();
}
void Writer::loadText(std::string_view bytes) {
  runLoop_->keepsText = true;
  runLoop_->walker.loadText(bytes);
}
// For a text already read and converted: it goes in as it is, whereas the overload above cuts its
// bytes at the first NUL and converts them.
void Writer::loadText(std::unique_ptr<TextBytes> text) {
  runLoop_->keepsText = true;
  runLoop_->walker.replaceText(std::move(text));
}
void Writer::editText(std::string bytes) {
  // A typed text is no longer the queued file's, so whatClosingLoses stops naming that file.
  runLoop_->runFromQueue = false;
  runLoop_->walker.editText(std::move(bytes));
  // Read back after the edit, so it reflects the new content: an emptied text area is not kept,
  // and the queue is told of it. The counts below need the new content as well.
  runLoop_->keepsText = !runLoop_->walker.text().empty();
  if (!runLoop_->keepsText) runLoop_->queue.textAreaEmptied();
  runLoop_->countCharacters();
  runLoop_->updateMissingCharacters();
}

void Writer::editSetting(layout::SettingField field, std::string text, std::size_t caret) {
  runLoop_->settings.edit(field, std::move(text), caret);
}

double Writer::fittingLineInterval(const hand::HandAmounts& amounts) const {
  return layout::fittingLineInterval(runLoop_->font.table(), runLoop_->settings.fontScale(),
                                     amounts);
}

void Writer::setLineInterval(double interval) {
  const std::string text = core::formatReal(interval);
  RunLoop& p = *runLoop_;
  p.settings.edit(layout::SettingField::LineInterval, text, text.size());
  // The view is given what the settings now hold rather than the text passed in, so the two agree
  // even if the edit kept something else. The caret goes to the end.
  const std::string& now = p.settings.text(layout::SettingField::LineInterval);
  p.env.view.settingTextChanged(layout::SettingField::LineInterval, now, now.size());
}

void Writer::editPenDownCode(std::string text) { runLoop_->penCodes.setPenDown(std::move(text)); }
void Writer::editPenUpCode(std::string text) { runLoop_->penCodes.setPenUp(std::move(text)); }
void Writer::editOmitRepeatedPenCode(bool on) { runLoop_->penCodes.setOmitRepeated(on); }
bool Writer::omitRepeatedPenCode() const { return runLoop_->penCodes.omitRepeated(); }
bool Writer::editHeader(std::string_view text) { return runLoop_->headerFooter.setHeader(text); }
bool Writer::editFooter(std::string_view text) { return runLoop_->headerFooter.setFooter(text); }
void Writer::editAlsoSvg(bool on) { runLoop_->svg.set(on); }
void Writer::enableSvgForThisRun() { runLoop_->svg.enableForThisRun(); }
void Writer::editSpeed(GlyphPace pace) { editSpeed(pace, true); }
// With keep false the pace takes effect without being set in the speed settings, as start needs.
void Writer::editSpeed(GlyphPace pace, bool keep) {
  RunLoop& p = *runLoop_;
  if (keep) p.speed.set(pace);
  // Only WholeGlyphAtOnce is passed on as chosen; for any other pace the font gets the one from
  // the environment.
  p.font.setPace(pace == GlyphPace::WholeGlyphAtOnce ? pace : p.env.glyphPace);
}
std::string Writer::whyPageLeavesNoRoom(const layout::PageTexts& texts) {
  return runLoop_->layout.whyPageLeavesNoRoom(texts);
}
bool Writer::editPage(const layout::PageTexts& texts) { return runLoop_->page.set(texts); }
void Writer::fileAdded(const std::string& path) { runLoop_->queue.fileAdded(path); }
void Writer::folderChanged(const std::string& path, FileChange change) {
  runLoop_->arrivals.changed(path, change);
}

RunState Writer::runState() const { return runLoop_->runState; }
// True when the flag is 0, the same value for which start hides the save button.
bool Writer::autoSave() const { return runLoop_->autoSaveFlag == 0; }
OutputList::Lines Writer::outputLines() const { return runLoop_->output.lines(); }
// The view points into the walker's content, so it must not be kept across a load, an edit or a
// clear, which replace that content.
std::string_view Writer::text() const { return runLoop_->walker.text(); }
const std::string& Writer::settingText(layout::SettingField field) const {
  return runLoop_->settings.text(field);
}
const std::string& Writer::penDownCode() const { return runLoop_->penCodes.penDown(); }
const std::string& Writer::penUpCode() const { return runLoop_->penCodes.penUp(); }
const std::string& Writer::header() const { return runLoop_->headerFooter.header(); }
const std::string& Writer::footer() const { return runLoop_->headerFooter.footer(); }
std::filesystem::path Writer::watchedFolder() const { return runLoop_->queue.watchedFolder(); }
std::size_t Writer::queueLength() const { return runLoop_->queue.length(); }
RunProgress Writer::progress() const { return runLoop_->progress; }
bool Writer::lastSaveFailed() const { return runLoop_->files.lastSaveFailed(); }
std::size_t Writer::fontLineCount() const { return runLoop_->font.table().lineCount(); }
bool Writer::alsoSvg() const { return runLoop_->svg.enabled(); }
GlyphPace Writer::speed() const { return runLoop_->speed.pace(); }
const layout::PageTexts& Writer::pageTexts() const { return runLoop_->page.texts(); }
const std::vector<unsigned char>& Writer::inkLeftOfCanvas() const { return runLoop_->inkLeft; }
std::string Writer::settingsProblem() const { return runLoop_->settingsFile.problem(); }
std::string Writer::whatClosingLoses() const {
  const RunLoop& p = *runLoop_;
  ClosingState state;
  state.unsavedLines = p.output.unsavedCount();
  // A stopped run counts as unfinished too while a glyph is in progress or the walk stands inside
  // a text: after one step through "AB" the position is 1, but after the end it is back at 0.
  state.runUnfinished = p.runState == RunState::Running || p.characterInProgress() ||
                        (p.walker.position() > 0 && !p.walker.text().empty());
  // The queue remembers its last file even when the text has since come from elsewhere, so the
  // file is named only if the present run is the queue's.
  if (p.runFromQueue) {
    state.queuedFile = p.queue.lastRunFile();
    state.queuedFileWent = p.queue.lastRunFileWent();
  }
  return closingLoss(state);
}

// The run is stopped first, so that it adds no more lines to those being saved. With no unsaved
// lines the result is true and no save is tried; otherwise it is whether the save succeeded.
bool Writer::saveBeforeClosing() {
  runLoop_->stopRun();
  // A save still waiting for the current glyph is dropped, since the one below takes its place.
  runLoop_->saveAfterGlyph = false;
  return runLoop_->output.unsavedCount() == 0 || runLoop_->saveOutput();
}

std::string Writer::whyNoCharacterFits() { return runLoop_->layout.whyNoCharacterFits(); }
const std::vector<unsigned char>& Writer::missingCharacters() const { return runLoop_->missing; }
// The reference lives as long as the loaded content; a typed text brings a new content whose set
// is empty.
const std::u32string& Writer::outsideCodePage() const { return runLoop_->walker.outsideCodePage(); }

std::string Writer::editHand(const HandTexts& texts) {
  std::string problem = runLoop_->handSettings.edit(texts);
  // An empty problem means the texts were accepted; only then is the rest of the run loop told, by
  // the same call start makes after loading.
  if (problem.empty()) runLoop_->handSettingsChanged();
  return problem;
}
void Writer::overrideSeed(std::uint64_t seed) { runLoop_->runHand.overrideSeed(seed); }
const HandTexts& Writer::handTexts() const { return runLoop_->handSettings.texts(); }
std::string Writer::handSettingsProblem() const { return runLoop_->handSettings.problem(); }
bool Writer::handChangesDrawing() const { return runLoop_->runHand.changesDrawing(); }
const core::GlyphTable& Writer::fontTable() const { return runLoop_->font.table(); }

}  // namespace writer
