/*
 * Ties together the font in memory, its document, the drawing field and the window's view. A font
 * comes in through newFont or openFont; choosing a character loads its line into the walker, which
 * replays it on the field, and into the point editor. Line edits and pasted variants end in
 * edited, which records them and refreshes what depends on the font. Undo and redo replay the
 * records through apply, which adds no new ones. Pointer input goes to panning first, then to the
 * current tool.
 */
#include "editor/engine/editor_session.h"

#include <cmath>
#include <variant>

#include "core/font_name.h"
#include "core/formula.h"
#include "core/glyph_line.h"
#include "core/number_text.h"
#include "core/real_entry.h"
#include "editor/engine/character_list.h"
#include "editor/engine/font_opening.h"

namespace editor {

EditorSession::EditorSession(core::Scheduler& scheduler, core::FileSystem& files,
                             EditorDialogs& dialogs, EditorView& view, Surface& surface)
    : files_(files),
      dialogs_(dialogs),
      view_(view),
      document_(files, dialogs),
      field_(surface, *this, *this),
      walker_(scheduler, [this](const std::string& command) { field_.drawStoredCommand(command); }),
      store_(fontStore_, field_, walker_, dialogs, *this),
      points_(field_.mapping(), field_.grid()),
      listFillTimer_(
          scheduler.createTimer(core::Scheduler::Repeat::Once, [this] { fillCharacterList(); })) {}

void EditorSession::start() {
  view_.setTitle(document_.title(fontStore_));
  view_.setUndoAvailable(false, false);
  view_.setSaveAvailable(false);
  view_.showActionButtons(StoreState::Hidden);
  view_.setCharacterListVisible(false);
  field_.showField(core::Value(0));
}

void EditorSession::newFont() {
  view_.setCharacterListEntries({});
  // One empty line for each of the 256 single-byte codes, so all of them can be edited from the
  // start.
  fontStore_ = core::GlyphTable(std::vector<std::string>(256));
  document_.started(fontStore_);
  fontOpen_ = true;
  view_.setSaveAvailable(true);
  fontChanged();
  fillCharacterList();
  view_.setCharacterListVisible(true);
  view_.setChooseFontButtonVisible(false);
  view_.setCodeEditsVisible(true);
}

void EditorSession::chooseFont() {
  if (const auto path = dialogs_.chooseFontToOpen()) openFont(*path);
}

// The checks run before anything in the session changes, so an unsupported name, a refusal or a
// doubt the user does not accept leaves the present font open.
bool EditorSession::openFont(const std::string& path) {
  if (!core::isAcceptedFontName(path)) {
    dialogs_.showMessage(kUnsupportedTypeMessage, core::fileExtension(path), Buttons::OkCancel);
    return false;
  }
  auto opened = openFontForEditing(files_, path);
  if (const auto* refusal = std::get_if<OpenRefusal>(&opened)) {
    dialogs_.showMessage(refusal->message, "", Buttons::Ok);
    return false;
  }
  FontToOpen& font = std::get<FontToOpen>(opened);
  if (font.doubt && dialogs_.showMessage(*font.doubt, "", Buttons::OkCancel) != Answer::Ok) {
    return false;
  }
  view_.setCharacterListEntries({});
  fontStore_ = std::move(font.table);
  document_.opened(path, fontStore_);
  fontOpen_ = true;
  view_.setSaveAvailable(true);
  fontChanged();
  // The entries are built when the timer fires, so the window need not wait for a long font;
  // newFont has just 256 lines and fills its list at once.
  listFillTimer_->start(kListFillDelay);
  view_.setCharacterListVisible(true);
  view_.setChooseFontButtonVisible(false);
  view_.setCodeEditsVisible(true);
  return true;
}

void EditorSession::fillCharacterList() {
  view_.setCharacterListEntries(characterListEntries(fontStore_));
}

// Asks before an unstored drawing is lost. The open stroke is ended first so that the question
// takes it into account.
void EditorSession::chooseCharacter(std::int64_t index) {
  store_.endOpenStroke();
  if (store_.hasUnstoredDrawing()) {
    if (dialogs_.showMessage(kUnstoredDrawingQuestion, "", Buttons::OkCancel) != Answer::Ok) {
      // The old character stays chosen, so the view is set back to it.
      if (selectedCode_) view_.setCurrentCharacter(*selectedCode_);
      return;
    }
    store_.discardDrawing();
  }
  showCharacter(index);
  updateGuides();
}

// Loads a character without asking about an unstored drawing; chooseCharacter asks beforehand, and
// apply puts back the recorded drawing afterwards. The walk starts after the mapping has been
// settled, since strokes are placed by the mapping in force when they are drawn.
void EditorSession::showCharacter(std::int64_t index) {
  selectedCode_ = index;
  walker_.reset();
  walker_.setText(fontStore_.line(index));
  points_.show(walker_.text());
  showPointEntries();
  showStoredCode();
  // A glyph that reaches out of the view (left of X 0, far below the baseline) is shown whole.
  if (const auto ink = inkBounds(walker_.text())) {
    const FieldMapping& view = field_.mapping();
    if (view.column(ink->left) < 0 || view.column(ink->right) > kSurfaceWidth ||
        view.row(ink->top) < 0 || view.row(ink->bottom) > kSurfaceHeight) {
      field_.mapping() = fittedMapping();
    }
  }
  walker_.startWalk();
  store_.characterChosen(index);
  view_.setCharacterListVisible(true);
  field_.showField(core::Value(1));
  view_.setCodeLabelText(std::to_string(index));
  field_.setSizeEntry(core::Value(kChosenSizeEntry));
}

// Replays the typed code on the field and nothing more: the font's line and the point editor keep
// their contents.
void EditorSession::storedCodeEdited(std::string text) {
  walker_.setText(std::move(text));
  walker_.startWalk();
}

// Only the displayed text is cut; the walker keeps the whole code, which the other methods read
// from there.
void EditorSession::showStoredCode() {
  const std::string& code = walker_.text();
  if (code.size() <= kLongestShownCode) {
    view_.setStoredCodeText(code, true);
  } else {
    view_.setStoredCodeText(cutShort(code, kLongestShownCode), false);
  }
}

// Expects the font to hold the change already. An edit without lineAfter concerns the drawing
// alone, so list, title and sample are left as they are.
void EditorSession::edited(const GlyphEdit& edit) {
  history_.record(edit);
  view_.setUndoAvailable(history_.canUndo(), history_.canRedo());
  if (edit.lineAfter) {
    view_.setCharacterListEntry(edit.code, characterListEntry(edit.code, *edit.lineAfter));
    fontChanged();
    // A stored drawing is edited from its points; a point edit keeps its selection.
    if (edit.code == selectedCode_ && *edit.lineAfter != points_.line()) {
      points_.show(*edit.lineAfter);
      showPointEntries();
    }
  }
  updateGuides();
}

// A line equal to the stored one records nothing, so a point dragged back to its start leaves no
// undo step. The drawing is the same before and after, which makes undo keep it.
void EditorSession::editLine(const std::string& line) {
  if (!editable()) return;
  const std::string before = fontStore_.line(*selectedCode_);
  if (before == line) return;
  fontStore_.replaceLine(*selectedCode_, line);
  edited(GlyphEdit{*selectedCode_, store_.shownCode(), store_.shownCode(), before, line, {}});
}

bool EditorSession::editable() const {
  // With 256 lines, codes 0 to 255 pass and 256 does not; the sign is checked before the cast to
  // an unsigned type.
  return selectedCode_ && *selectedCode_ >= 0 &&
         static_cast<std::size_t>(*selectedCode_) < fontStore_.lineCount();
}

void EditorSession::undo() {
  store_.endOpenStroke();
  if (const auto edit = history_.undo()) apply(*edit, false);
}

void EditorSession::redo() {
  store_.endOpenStroke();
  if (const auto edit = history_.redo()) apply(*edit, true);
}

// Puts one side of a recorded edit in place: forward takes the after values, otherwise the before
// values.
void EditorSession::apply(const GlyphEdit& edit, bool forward) {
  const auto& line = forward ? edit.lineAfter : edit.lineBefore;
  if (edit.lineCounts) {
    std::vector<std::string> lines = fontStore_.lines();
    lines.resize(forward ? edit.lineCounts->second : edit.lineCounts->first);
    fontStore_ = core::GlyphTable(std::move(lines));
    fillCharacterList();
  }
  if (line) {
    fontStore_.replaceLine(edit.code, *line);
    view_.setCharacterListEntry(edit.code, characterListEntry(edit.code, *line));
    fontChanged();
  }
  view_.setUndoAvailable(history_.canUndo(), history_.canRedo());
  showCharacter(edit.code);
  view_.setCurrentCharacter(edit.code);
  // Comes after showCharacter, which announces a newly chosen character to the store.
  store_.restoreDrawing(forward ? edit.drawingAfter : edit.drawingBefore);
  updateGuides();
}

void EditorSession::simplifyToleranceEdited(const std::string& text) {
  const double tolerance = text.empty() ? kDefaultSimplifyTolerance : core::parseReal(text);
  // A negative number or a NaN fails this comparison, and the previous tolerance stays in force.
  if (tolerance >= 0) store_.setSimplifyTolerance(tolerance);
}

bool EditorSession::save() { return fontOpen_ && storeDrawingBeforeSaving() && writeFont(); }

bool EditorSession::writeFont() {
  const bool written = document_.save(fontStore_);
  // Refreshed whether or not the save succeeded, as the document decides what the title says.
  view_.setTitle(document_.title(fontStore_));
  return written;
}

bool EditorSession::saveAs() {
  if (!fontOpen_ || !storeDrawingBeforeSaving()) return false;
  const bool written = document_.saveAs(fontStore_);
  view_.setTitle(document_.title(fontStore_));
  return written;
}

// Returns whether saving may go on. Yes stores the drawing first, No saves the font without it,
// and any other answer stops the save.
bool EditorSession::storeDrawingBeforeSaving() {
  store_.endOpenStroke();
  if (!store_.hasUnstoredDrawing()) return true;
  switch (dialogs_.showMessage(kStoreBeforeSavingQuestion, "", Buttons::YesNoCancel)) {
    case Answer::Yes:
      store_.storeDrawing();
      return true;
    case Answer::No:
      return true;
    default:
      return false;
  }
}

// Returns false when the user backs out or a requested save fails, and the session then carries
// on. The walk and the list timer are therefore stopped only after the last question.
bool EditorSession::close() {
  store_.endOpenStroke();
  if (store_.hasUnstoredDrawing() &&
      dialogs_.showMessage(kUnstoredDrawingAtClose, "", Buttons::OkCancel) != Answer::Ok) {
    return false;
  }
  if (document_.isModified(fontStore_)) {
    const Answer answer = dialogs_.showMessage(kSaveQuestion, "", Buttons::SaveDiscardCancel);
    if (answer != Answer::Save && answer != Answer::Discard) return false;
    // Calls writeFont rather than save, because the unstored drawing has been dealt with above and
    // must not be asked about twice.
    if (answer == Answer::Save && !writeFont()) return false;
  }
  walker_.stopWalk();
  listFillTimer_->stop();
  return true;
}

// The middle button, or the left one with Space held, pans in either tool. The tool does not see
// such a press, so the move and release handlers also look at panFrom_ first.
void EditorSession::fieldPress(MouseButton button, int x, int y, unsigned keyFlags) {
  if (button == MouseButton::Middle ||
      (button == MouseButton::Left && (keyFlags & kSpaceKey) != 0)) {
    panFrom_ = {x, y};
    return;
  }
  if (tool_ == FieldTool::Draw) {
    field_.capture().press(button, x, y, keyFlags);
    return;
  }
  if (button != MouseButton::Left || !editable()) return;
  pointsChanged(points_.press(x, y, (keyFlags & kControlKey) != 0, (keyFlags & kShiftKey) != 0));
}

void EditorSession::fieldMove(int x, int y, unsigned keyFlags) {
  if (panFrom_) {
    field_.mapping().panBy(x - panFrom_->first, y - panFrom_->second);
    // The anchor follows the pointer, so each move pans by its own distance: from (10, 10) to (13,
    // 8) it is 3 and -2, and the next move counts from (13, 8).
    panFrom_ = {x, y};
    renderField();
    return;
  }
  if (tool_ == FieldTool::Draw) {
    field_.capture().move(x, y, keyFlags);
    return;
  }
  if (points_.dragging()) pointsChanged(points_.drag(x, y, (keyFlags & kShiftKey) != 0));
}

void EditorSession::fieldRelease(int x, int y, unsigned keyFlags) {
  if (panFrom_) {
    panFrom_.reset();
    return;
  }
  if (tool_ == FieldTool::Draw) {
    field_.capture().release(x, y, keyFlags);
    return;
  }
  // The drag showed the glyph as it went; the whole drag is one edit.
  if (points_.release()) editLine(points_.line());
}

void EditorSession::fieldWheel(double steps, int x, int y, unsigned keyFlags) {
  FieldMapping& mapping = field_.mapping();
  if ((keyFlags & kControlKey) != 0) {
    // The power makes steps multiply: 2 steps zoom by kWheelZoom squared, and -1 gives the inverse
    // of 1. Control is tested first, so it wins when Shift is held as well.
    mapping.zoomAbout(std::pow(kWheelZoom, steps), x, y);
  } else if ((keyFlags & kShiftKey) != 0) {
    mapping.panBy(steps * kWheelPan, 0);
  } else {
    mapping.panBy(0, steps * kWheelPan);
  }
  renderField();
}

void EditorSession::setTool(FieldTool tool) {
  // Ended while the drawing tool is still current; later moves and the release would go to the
  // other tool.
  store_.endOpenStroke();
  tool_ = tool;
  updateGuides();
}

void EditorSession::zoomBy(double factor) {
  field_.mapping().zoomAbout(factor, kSurfaceWidth / 2.0, kSurfaceHeight / 2.0);
  renderField();
}

void EditorSession::fitGlyph() {
  field_.mapping() = fittedMapping();
  renderField();
}

void EditorSession::zoomHome() {
  field_.mapping() = FieldMapping{};
  renderField();
}

// Starts from a box around origin, advance and capital height and widens it to the ink. With ink
// from -3 to 12 and an advance of 15 it runs from -3 to 15; a missing measure counts as 0.
FieldMapping EditorSession::fittedMapping() const {
  // The origin and the baseline always show; so do the ink and the advance.
  double left = 0;
  double right = points_.advance().value_or(0);
  double bottom = 0;
  double top = metrics_.capHeight.value_or(0);
  if (const auto ink = inkBounds(walker_.text())) {
    left = std::min(left, ink->left);
    right = std::max(right, ink->right);
    bottom = std::min(bottom, ink->bottom);
    top = std::max(top, ink->top);
  }
  return FieldMapping::fitting(left, right, bottom, top, kSurfaceWidth, kSurfaceHeight);
}

void EditorSession::setGrid(double step, bool snap) {
  field_.grid() = FieldGrid{step, snap};
  updateGuides();
}

void EditorSession::deletePoint() { pointsChanged(points_.deleteSelectedPoint()); }
void EditorSession::deleteStroke() { pointsChanged(points_.deleteSelectedStroke()); }
void EditorSession::reverseStroke() { pointsChanged(points_.reverseSelectedStroke()); }

namespace {

// A typed coordinate: a whole number entry within the limit, or nothing.
std::optional<double> typedCoordinate(const std::string& text, double largest) {
  if (!core::isValidRealEntry(text)) return std::nullopt;
  const double value = core::parseReal(text);
  // A NaN would pass the comparison with largest, so isfinite has to catch it.
  if (!std::isfinite(value) || std::fabs(value) > largest) return std::nullopt;
  return value;
}

}  // namespace

// Both coordinates must be valid or neither is applied; after the message the entries show the
// point's actual values again.
void EditorSession::pointTyped(const std::string& xText, const std::string& yText) {
  if (!points_.selected()) return;
  const auto x = typedCoordinate(xText, kLargestCoordinate);
  const auto y = typedCoordinate(yText, kLargestCoordinate);
  if (!x || !y) {
    dialogs_.showMessage(kBadCoordinateMessage, "", Buttons::Ok);
    showPointEntries();
    return;
  }
  pointsChanged(points_.moveSelectedTo({*x, *y}));
}

void EditorSession::advanceTyped(const std::string& text) {
  if (!editable()) return;
  const auto x = typedCoordinate(text, kLargestCoordinate);
  if (!x) {
    dialogs_.showMessage(kBadCoordinateMessage, "", Buttons::Ok);
    showPointEntries();
    return;
  }
  pointsChanged(points_.setAdvance(*x));
}

// Brings the window up to date with the point editor. The walker takes the new line first, because
// showStoredCode and renderField read the code from it. During a drag the font keeps its old line,
// which editLine then records as the state before the whole drag.
void EditorSession::pointsChanged(PointEditing::Effect effect) {
  switch (effect) {
    case PointEditing::Effect::None:
      return;
    case PointEditing::Effect::Selected:
      showPointEntries();
      updateGuides();
      return;
    case PointEditing::Effect::Changed:
      break;
  }
  walker_.setText(points_.line());
  showStoredCode();
  showPointEntries();
  // While a drag goes on the glyph only shows; its release makes it one edit.
  if (!points_.dragging()) editLine(points_.line());
  renderField();
}

void EditorSession::showPointEntries() {
  view_.showSelectedPoint(points_.selectedPoint());
  view_.showAdvance(points_.advance());
}

void EditorSession::renderField() {
  // A walk still running would go on adding commands to a field that is about to show the whole
  // glyph at once.
  walker_.stopWalk();
  field_.clearSurface();
  field_.drawStoredGlyph(walker_.text());
  // Drawn after the stored glyph, so the user's own strokes lie on top.
  field_.drawDrawing(store_.shownCode());
  updateGuides();
}

void EditorSession::copyGlyph() {
  // Taken from the font, so code that was typed but not stored is not copied.
  if (selectedCode_) clipboard_ = fontStore_.line(*selectedCode_);
}

void EditorSession::pasteGlyph() {
  if (!clipboard_) {
    dialogs_.showMessage(kNothingCopiedMessage, "", Buttons::Ok);
    return;
  }
  if (!editable()) {
    dialogs_.showMessage(kPastTheFontsEndMessage, "", Buttons::Ok);
    return;
  }
  // Does nothing if the line is already the same; the steps below still bring the field and the
  // shown code back to the stored line.
  editLine(*clipboard_);
  walker_.setText(fontStore_.line(*selectedCode_));
  showStoredCode();
  renderField();
}

// Puts the copied glyph on a new line of the chosen character's series and selects it. From 65 or
// 321 the search starts at 321 and goes on to 577 if that line holds a glyph. It ends because
// lines past the font's end count as having none.
void EditorSession::pasteAsVariant() {
  if (!clipboard_) {
    dialogs_.showMessage(kNothingCopiedMessage, "", Buttons::Ok);
    return;
  }
  if (!selectedCode_ || *selectedCode_ < 0) return;
  // The first line 256 k + n (k >= 1) of the chosen character that holds no glyph.
  std::int64_t code = *selectedCode_ % 256 + 256;
  while (core::isDefinedGlyph(fontStore_.line(code))) code += 256;
  const std::size_t countBefore = fontStore_.lineCount();
  // For code 321 a font of 256 lines grows to 322, with the lines in between left empty; a longer
  // font keeps its length.
  const std::size_t countAfter = std::max(countBefore, static_cast<std::size_t>(code) + 1);
  std::vector<std::string> lines = fontStore_.lines();
  lines.resize(countAfter);
  // May hold a damaged line instead of an empty one, so it is kept for undo.
  const std::string before = lines[static_cast<std::size_t>(code)];
  lines[static_cast<std::size_t>(code)] = *clipboard_;
  fontStore_ = core::GlyphTable(std::move(lines));
  // edited refreshes a single entry, so a grown list has to be rebuilt before it.
  if (countAfter != countBefore) fillCharacterList();
  edited(GlyphEdit{code, "", "", before, *clipboard_,
                   countAfter == countBefore ? std::nullopt
                                             : std::optional(std::pair{countBefore, countAfter})});
  chooseCharacter(code);
  // The user may have refused to leave an unstored drawing, in which case the old character is
  // still chosen.
  if (selectedCode_ == code) view_.setCurrentCharacter(code);
}

// Has to run after each change of fontStore_: metrics_, the title and the sample are derived from
// it. The guides use metrics_, so they are updated afterwards.
void EditorSession::fontChanged() {
  metrics_ = measureFont(fontStore_);
  view_.setTitle(document_.title(fontStore_));
  showSample();
}

void EditorSession::sampleTextEdited(std::string text) {
  sampleText_ = std::move(text);
  showSample();
}

void EditorSession::showSample() { view_.showSample(layOutSample(fontStore_, sampleText_)); }

// An unstored drawing decides the advance that is shown; without one it comes from the chosen
// character's points, and with nothing chosen there is none.
void EditorSession::updateGuides() {
  std::optional<double> advance;
  if (store_.hasUnstoredDrawing()) {
    advance = glyphAdvance(withTrailingTravel(store_.shownCode()));
  } else if (selectedCode_) {
    advance = points_.advance();
  }
  const bool editing = tool_ == FieldTool::Points && selectedCode_;
  view_.setGuides(fieldGuides(metrics_, advance, field_.mapping(), field_.grid(),
                              editing ? &points_.outline() : nullptr, points_.selected()));
}

// Called by the drawing field when a formula of its redraw fails, as the session is the field's
// listener.
void EditorSession::formulaFailed(const core::FormulaFailure& failure) {
  dialogs_.showMessage(failure.editorMessage(), core::kFormulaFailureCaption, Buttons::Ok);
}

}  // namespace editor
