/*
 * Builds the editor's window and stands between its Qt controls and the EditorSession that holds
 * the editing logic. What the user does goes to the session as calls, with typed text converted to
 * code page 1251. The session answers through the setters and show methods in the later part,
 * which put its values into the controls. Construction has a fixed order: controls, session,
 * connections, then start(). Values set by the session must not come back as user input, so the
 * text edits are connected through signals that report the user's actions only, and the list's
 * signal is blocked while its row is set.
 */
#include "editor/app/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "core/number_text.h"
#include "desktop/program_icon.h"
#include "editor/app/drawing_surface.h"
#include "editor/app/font_overview_window.h"
#include "editor/app/sample_preview.h"
#include "editor/engine/stroke_simplifier.h"
#include "qtsupport/qt_text.h"
#include "qtsupport/window_font.h"

namespace editor {
namespace {

using qtsupport::windowFont;

// The parent owns the button and deletes it. The object name matters beyond styling:
// connectGlyphTools finds its buttons by it.
QPushButton* actionButton(QWidget* parent, const char* name, const char* caption,
                          const QRect& geometry) {
  auto* button = new QPushButton(qtsupport::caption(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setFont(windowFont(8, true));
  return button;
}

// A one-line edit without a length limit.
QLineEdit* codeEdit(QWidget* parent, const char* name, const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  // QLineEdit's default limit is 32767 characters, and setText cuts a longer text to it.
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->hide();
  return edit;
}

// A caption that is never clipped: at least the given width, wider when its text needs it.
QLabel* caption(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  // Only the right edge moves: a text 60 pixels wide needs 64, so a place 49 wide grows by 15.
  const int needed = label->fontMetrics().horizontalAdvance(text) + 4;
  label->setGeometry(geometry.adjusted(0, 0, std::max(0, needed - geometry.width()), 0));
  return label;
}

}  // namespace

MainWindow::MainWindow(core::Scheduler& scheduler, core::FileSystem& files, EditorDialogs& dialogs)
    : chooseFontButton_(actionButton(this, "chooseFontButton", "Выбрать шрифт\r\nChoose a font",
                                     QRect(120, 264, 160, 65))),
      drawnCodeEdit_(codeEdit(this, "drawnCodeEdit", QRect(40, 10, 680, 20))),
      storedCodeEdit_(codeEdit(this, "storedCodeEdit", QRect(20, 535, 720, 20))),
      characterList_(new QListWidget(this)),
      codeLabel_(new QLabel(this)),
      overwriteButton_(actionButton(this, "overwriteButton",
                                    "Перезаписать символ\r\nOverwrite character",
                                    QRect(110, 50, 170, 40))),
      confirmButton_(actionButton(this, "confirmButton",
                                  "Подтвердить перезапись\r\nConfirm Overwrite",
                                  QRect(110, 110, 170, 40))),
      cancelButton_(
          actionButton(this, "cancelButton", "Отмена\r\nCancel", QRect(110, 160, 170, 40))),
      clearButton_(
          actionButton(this, "clearButton", "Стереть\r\nClear", QRect(145, 215, 105, 30))) {
  setWindowIcon(desktop::programIcon(desktop::kStrokesmithId));
  setFont(windowFont(8, false));
  // Taller than the original 599 pixels by the sample line below the stored code, wider by the
  // glyph tools right of the field.
  setGeometry(10, 10, 1000, 700);

  characterList_->setObjectName(QStringLiteral("characterList"));
  characterList_->setGeometry(15, 39, 75, 440);
  characterList_->setFont(windowFont(14, true));
  characterList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A row's number is passed to the session as the character to choose, so the order of the
  // entries must stay as given.
  characterList_->setSortingEnabled(false);
  // Every entry is one line of one font: the list need not measure each to lay them out.
  characterList_->setUniformItemSizes(true);
  characterList_->setTextElideMode(Qt::ElideRight);
  characterList_->hide();

  codeLabel_->setObjectName(QStringLiteral("codeLabel"));
  codeLabel_->setGeometry(20, 485, 59, 34);
  codeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  newFontButton_ =
      actionButton(this, "newFontButton", "Новый шрифт\r\nNew font", QRect(120, 190, 160, 60));
  buildDrawingField();
  buildFileButtons();
  buildSample();
  buildGlyphTools();
  // The session takes the surface by reference, so buildDrawingField must have created surface_
  // before this.
  session_ = std::make_unique<EditorSession>(
      scheduler, files, dialogs, static_cast<EditorView&>(*this), static_cast<Surface&>(*surface_));
  // Until here the surface had no session and dropped its mouse events.
  surface_->attachSession(*session_);
  connectControls();
  connectGlyphTools();
  // Last, because the session may answer through the view at once; the controls it sets exist and
  // are connected by now.
  session_->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildDrawingField() {
  field_ = new QGroupBox(this);
  field_->setObjectName(QStringLiteral("drawingField"));
  field_->setGeometry(295, 35, 442, 494);
  auto* inner = new QGroupBox(field_);
  inner->setGeometry(10, 10, 420, 444);
  surface_ = new DrawingSurface(inner);
  surface_->setObjectName(QStringLiteral("drawingSurface"));
  // Only moved, since the surface fixes its own size in its constructor.
  surface_->move(5, 8);

  caption(field_, QStringLiteral(" Font size"), QRect(15, 465, 49, 17))
      ->setObjectName(QStringLiteral("sizeLabel"));
  // The text comes from the field's own constant: textEdited does not fire for text set by code,
  // so the session would not hear of a different value.
  sizeEntry_ = new QLineEdit(QString::fromLatin1(DrawingField::kInitialSizeEntry), field_);
  sizeEntry_->setObjectName(QStringLiteral("sizeEntry"));
  sizeEntry_->setGeometry(110, 465, 50, 20);

  caption(field_, qtsupport::caption("Упростить, пикс. / Simplify, px"), QRect(175, 465, 170, 17))
      ->setObjectName(QStringLiteral("toleranceLabel"));
  // Shown from the same constant the simplifier's header supplies, for the same reason as the size
  // entry.
  toleranceEntry_ = new QLineEdit(QString::number(kDefaultSimplifyTolerance), field_);
  toleranceEntry_->setObjectName(QStringLiteral("toleranceEntry"));
  toleranceEntry_->setGeometry(372, 465, 50, 20);
}

// Save, Save As, Undo and Redo, as buttons and as the keys every editor has.
void MainWindow::buildFileButtons() {
  struct Command {
    // A reference to the window's member pointer, so the loop below can create the button and
    // store it in that member.
    QPushButton*& button;
    const char* name;
    const char* caption;
    QRect geometry;
    QKeySequence keys;
  };
  const Command commands[] = {
      {saveButton_, "saveButton", "Сохранить\r\nSave", QRect(110, 340, 84, 36),
       QKeySequence(Qt::CTRL | Qt::Key_S)},
      {saveAsButton_, "saveAsButton", "Сохранить как\r\nSave As", QRect(196, 340, 84, 36),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {undoButton_, "undoButton", "Отменить\r\nUndo", QRect(110, 380, 84, 36),
       QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {redoButton_, "redoButton", "Повторить\r\nRedo", QRect(196, 380, 84, 36),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
  };
  for (const Command& command : commands) {
    command.button = actionButton(this, command.name, command.caption, command.geometry);
    command.button->setFont(windowFont(8, false));
    command.button->setToolTip(command.keys.toString(QKeySequence::NativeText));
    auto* action = new QAction(this);
    action->setShortcut(command.keys);
    // The keys work wherever the focus is in this window, though a focused edit claims Ctrl+Z
    // first for its own undo.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    // Going through click() ties the keys to the button's state: a disabled button ignores
    // click(), so Ctrl+Z does nothing while undo is unavailable.
    connect(action, &QAction::triggered, command.button, &QPushButton::click);
  }
  storeCountsLabel_ = new QLabel(this);
  storeCountsLabel_->setObjectName(QStringLiteral("storeCountsLabel"));
  storeCountsLabel_->setGeometry(110, 422, 180, 34);
  storeCountsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Under the stored code: a text drawn with the font as edited, as the writer lays it out.
void MainWindow::buildSample() {
  // The edit starts with the session's own initial text, so that both agree before the user types
  // anything.
  sampleTextEdit_ = new QLineEdit(qtsupport::fromCp1251(EditorSession::kInitialSampleText), this);
  sampleTextEdit_->setObjectName(QStringLiteral("sampleTextEdit"));
  sampleTextEdit_->setGeometry(20, 562, 720, 20);
  sampleTextEdit_->setPlaceholderText(qtsupport::caption("Образец текста / Sample text"));
  samplePreview_ = new SamplePreview(this);
  samplePreview_->setObjectName(QStringLiteral("samplePreview"));
  samplePreview_->setGeometry(20, 586, 720, 104);
}

namespace {

// A small push button of the glyph tools.
QPushButton* toolButton(QWidget* parent, const char* name, const char* caption,
                        const QRect& geometry) {
  auto* button = actionButton(parent, name, caption, geometry);
  button->setFont(windowFont(8, false));
  return button;
}

// The entry has no validator: whatever is typed reaches the session as text, and the session has
// to judge it.
QLineEdit* numberEntry(QWidget* parent, const char* name, const QRect& geometry) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName(QString::fromLatin1(name));
  entry->setGeometry(geometry);
  return entry;
}

}  // namespace

void MainWindow::buildGlyphTools() {
  // The field ends at 295 + 442 = 737, so the tools start 13 pixels to its right.
  constexpr int kLeft = 750;
  auto* draw = toolButton(this, "drawToolButton", "Рисовать\r\nDraw", QRect(kLeft, 35, 115, 36));
  auto* points =
      toolButton(this, "pointsToolButton", "Точки\r\nPoints", QRect(kLeft + 120, 35, 115, 36));
  toolGroup_ = new QButtonGroup(this);
  toolGroup_->setExclusive(true);
  for (auto* button : {draw, points}) button->setCheckable(true);
  // The button's id is the FieldTool value itself, which lets the idClicked handler cast the id
  // straight back to a tool.
  toolGroup_->addButton(draw, static_cast<int>(FieldTool::Draw));
  toolGroup_->addButton(points, static_cast<int>(FieldTool::Points));
  // setChecked emits no idClicked, so this sets the look of the buttons and tells the session
  // nothing.
  draw->setChecked(true);

  caption(this, QStringLiteral("X"), QRect(kLeft, 80, 12, 20));
  pointXEntry_ = numberEntry(this, "pointXEntry", QRect(kLeft + 14, 78, 95, 22));
  caption(this, QStringLiteral("Y"), QRect(kLeft + 120, 80, 12, 20));
  pointYEntry_ = numberEntry(this, "pointYEntry", QRect(kLeft + 134, 78, 101, 22));
  toolButton(this, "deletePointButton", "Удалить точку\r\nDelete point",
             QRect(kLeft, 106, 115, 36));
  toolButton(this, "deleteStrokeButton", "Удалить штрих\r\nDelete stroke",
             QRect(kLeft + 120, 106, 115, 36));
  toolButton(this, "reverseStrokeButton", "Развернуть штрих\r\nReverse stroke",
             QRect(kLeft, 146, 115, 36));
  caption(this, qtsupport::caption("Ширина / Advance"), QRect(kLeft + 120, 146, 115, 16));
  advanceEntry_ = numberEntry(this, "advanceEntry", QRect(kLeft + 120, 162, 115, 22));

  toolButton(this, "zoomOutButton", "−", QRect(kLeft, 200, 36, 30));
  toolButton(this, "zoomInButton", "+", QRect(kLeft + 40, 200, 36, 30));
  zoomLabel_ = caption(this, QStringLiteral("100 %"), QRect(kLeft + 80, 206, 40, 20));
  zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
  toolButton(this, "zoomHomeButton", "100 %", QRect(kLeft + 125, 200, 50, 30));
  toolButton(this, "fitGlyphButton", "По глифу\r\nFit glyph", QRect(kLeft + 180, 196, 55, 38));

  caption(this, qtsupport::caption("Сетка / Grid"), QRect(kLeft, 246, 70, 20));
  gridChoice_ = new QComboBox(this);
  gridChoice_->setObjectName(QStringLiteral("gridChoice"));
  gridChoice_->setGeometry(kLeft + 72, 243, 52, 24);
  // The step travels as the item's data, not its text; the dash carries 0, and gridChanged reads
  // whichever is current.
  gridChoice_->addItem(QStringLiteral("—"), 0.0);
  for (double step : FieldGrid::kSteps) {
    gridChoice_->addItem(QString::fromStdString(core::formatReal(step)), step);
  }
  snapBox_ = new QCheckBox(qtsupport::caption("Привязка / Snap"), this);
  snapBox_->setObjectName(QStringLiteral("snapBox"));
  snapBox_->setGeometry(kLeft + 128, 243, 110, 24);

  toolButton(this, "overviewButton", "Обзор шрифта\r\nFont overview", QRect(kLeft, 285, 235, 36));
  toolButton(this, "copyGlyphButton", "Копировать\r\nCopy", QRect(kLeft, 325, 115, 36));
  toolButton(this, "pasteGlyphButton", "Вставить\r\nPaste", QRect(kLeft + 120, 325, 115, 36));
  toolButton(this, "pasteVariantButton", "Вставить как вариант\r\nPaste as variant",
             QRect(kLeft, 365, 235, 36));

  // The session may stay on another character, for instance when the user keeps an unfinished
  // drawing. The list therefore moves only if the session now holds this code, while the frame in
  // the overview is set from the session's answer either way. The session does not exist yet when
  // this handler is made; it is used only on a click.
  overview_ = new FontOverviewWindow(this, [this](std::int64_t code) {
    session_->chooseCharacter(code);
    if (session_->selectedCode() == code) setCurrentCharacter(code);
    overview_->setCurrent(session_->selectedCode());
  });
}

void MainWindow::connectGlyphTools() {
  // The name must match the one given in buildGlyphTools. For an unknown name findChild returns
  // null, and connect then only prints a warning, leaving the button without effect.
  const auto onClick = [this](const char* name, auto action) {
    connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
            action);
  };
  onClick("deletePointButton", [this] { session_->deletePoint(); });
  onClick("deleteStrokeButton", [this] { session_->deleteStroke(); });
  onClick("reverseStrokeButton", [this] { session_->reverseStroke(); });
  // The reciprocal of the factor used by zoomInButton, so the two buttons' factors cancel each
  // other.
  onClick("zoomOutButton", [this] { session_->zoomBy(1 / EditorSession::kWheelZoom); });
  onClick("zoomInButton", [this] { session_->zoomBy(EditorSession::kWheelZoom); });
  onClick("zoomHomeButton", [this] { session_->zoomHome(); });
  onClick("fitGlyphButton", [this] { session_->fitGlyph(); });
  onClick("copyGlyphButton", [this] { session_->copyGlyph(); });
  onClick("pasteGlyphButton", [this] { session_->pasteGlyph(); });
  onClick("pasteVariantButton", [this] { session_->pasteAsVariant(); });
  onClick("overviewButton", [this] {
    // Filled at each opening, because refreshOverview skips the window while it is hidden and its
    // cells may be out of date.
    overview_->setCells(overviewCells(session_->fontStore()));
    overview_->setCurrent(session_->selectedCode());
    overview_->show();
    overview_->raise();
  });
  connect(toolGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { session_->setTool(static_cast<FieldTool>(id)); });
  // Return in either entry sends both coordinates, so the session gets a whole point each time.
  const auto pointTyped = [this] {
    session_->pointTyped(qtsupport::toCp1251(pointXEntry_->text()),
                         qtsupport::toCp1251(pointYEntry_->text()));
  };
  // Sent on Return and not at each keystroke, so a half-typed number such as a lone minus sign
  // does not move the point.
  connect(pointXEntry_, &QLineEdit::returnPressed, this, pointTyped);
  connect(pointYEntry_, &QLineEdit::returnPressed, this, pointTyped);
  connect(advanceEntry_, &QLineEdit::returnPressed, this,
          [this] { session_->advanceTyped(qtsupport::toCp1251(advanceEntry_->text())); });
  // Both controls are read at each change, so the session gets step and snapping together
  // whichever of them changed.
  const auto gridChanged = [this] {
    session_->setGrid(gridChoice_->currentData().toDouble(), snapBox_->isChecked());
  };
  // Connected only after buildGlyphTools has filled the choices: adding the first item to an empty
  // combo box changes its current index and would be reported as a choice.
  connect(gridChoice_, &QComboBox::currentIndexChanged, this, gridChanged);
  connect(snapBox_, &QCheckBox::toggled, this, gridChanged);
}

void MainWindow::refreshOverview() {
  // session_ is still null if the session calls the view from its own constructor. A hidden
  // overview is left alone, since its button fills it on opening.
  if (session_ && overview_->isVisible()) overview_->setCells(overviewCells(session_->fontStore()));
}

void MainWindow::connectControls() {
  connect(chooseFontButton_, &QPushButton::clicked, this, [this] { session_->chooseFont(); });
  connect(newFontButton_, &QPushButton::clicked, this, [this] { session_->newFont(); });
  connect(overwriteButton_, &QPushButton::clicked, this, [this] { session_->overwrite(); });
  // The pressed button hides, and Qt would hand the focus to an edit, whose own undo would then
  // take Ctrl+Z from the window's: the field takes it instead.
  const auto thenFocusField = [this](void (EditorSession::*action)()) {
    // The handler outlives this call, so the method pointer is captured by value.
    return [this, action] {
      (session_.get()->*action)();
      surface_->setFocus(Qt::OtherFocusReason);
    };
  };
  connect(confirmButton_, &QPushButton::clicked, this, thenFocusField(&EditorSession::confirm));
  connect(cancelButton_, &QPushButton::clicked, this, thenFocusField(&EditorSession::cancel));
  connect(clearButton_, &QPushButton::clicked, this, thenFocusField(&EditorSession::clear));
  connect(saveButton_, &QPushButton::clicked, this, [this] { session_->save(); });
  connect(saveAsButton_, &QPushButton::clicked, this, [this] { session_->saveAs(); });
  connect(undoButton_, &QPushButton::clicked, this, [this] { session_->undo(); });
  connect(redoButton_, &QPushButton::clicked, this, [this] { session_->redo(); });
  connect(characterList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no current row, as after the list is cleared, and names no character.
    if (row >= 0) session_->chooseCharacter(row);
  });
  // textEdited reports the user's changes only; the logic's own settings come back as view
  // calls.
  connect(storedCodeEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { session_->storedCodeEdited(qtsupport::toCp1251(text)); });
  connect(drawnCodeEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { session_->drawnCodeEdited(qtsupport::toCp1251(text)); });
  connect(sizeEntry_, &QLineEdit::textEdited, this,
          [this](const QString& text) { session_->sizeEntryEdited(qtsupport::toCp1251(text)); });
  connect(sampleTextEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { session_->sampleTextEdited(qtsupport::toCp1251(text)); });
  connect(toleranceEntry_, &QLineEdit::textEdited, this, [this](const QString& text) {
    session_->simplifyToleranceEdited(qtsupport::toCp1251(text));
  });
}

// The logic asks about unstored and unsaved work; the user may go back to editing.
void MainWindow::closeEvent(QCloseEvent* event) {
  // A false answer means the user stays; ignoring the event keeps the window open.
  if (session_->close()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::setTitle(const std::string& title) {
  // The title is read as UTF-8, unlike the other strings from the session, which go through
  // fromCp1251.
  setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void MainWindow::setChooseFontButtonVisible(bool visible) {
  chooseFontButton_->setVisible(visible);
  newFontButton_->setVisible(visible);
}

void MainWindow::setCharacterListVisible(bool visible) { characterList_->setVisible(visible); }

void MainWindow::setCharacterListEntries(const std::vector<std::string>& entries) {
  // Clearing may report row -1, which the connected handler drops, so refilling the list chooses
  // no character.
  characterList_->clear();
  for (const std::string& entry : entries) characterList_->addItem(qtsupport::fromCp1251(entry));
  refreshOverview();
}

void MainWindow::setCharacterListEntry(std::int64_t index, const std::string& entry) {
  // item() returns null for a row outside the list, and the entry is then skipped.
  if (QListWidgetItem* item = characterList_->item(static_cast<int>(index))) {
    item->setText(qtsupport::fromCp1251(entry));
  }
  refreshOverview();
}

// Makes the list follow the session without choosing the character anew.
void MainWindow::setCurrentCharacter(std::int64_t index) {
  // The row is captured by value because the second run comes after this method has returned; by
  // then the parameter is gone.
  const auto select = [this, row = static_cast<int>(index)] {
    // Without the blocker, setCurrentRow would emit currentRowChanged and the session's own call
    // would come back as a new choice.
    const QSignalBlocker quiet(characterList_);
    characterList_->setCurrentRow(row);
  };
  select();
  // A click on the list selects its row after reporting the change; selecting again once the
  // click is handled keeps the list on the chosen character when the user kept the drawing.
  QTimer::singleShot(0, this, select);
}

void MainWindow::setCodeEditsVisible(bool visible) {
  drawnCodeEdit_->setVisible(visible);
  storedCodeEdit_->setVisible(visible);
}

void MainWindow::setStoredCodeText(const std::string& text, bool editable) {
  storedCodeEdit_->setText(qtsupport::fromCp1251(text));
  // A read-only edit still lets the user select and copy the code, which a disabled one would not.
  storedCodeEdit_->setReadOnly(!editable);
}

void MainWindow::setSaveAvailable(bool available) {
  // Disabling these buttons also stops Ctrl+S and Ctrl+Shift+S, since the shortcuts act by
  // clicking them.
  saveButton_->setEnabled(available);
  saveAsButton_->setEnabled(available);
}

void MainWindow::setDrawnCodeText(const std::string& text) {
  drawnCodeEdit_->setText(qtsupport::fromCp1251(text));
}

void MainWindow::setCodeLabelText(const std::string& text) {
  codeLabel_->setText(qtsupport::fromCp1251(text));
}

// Ready shows the overwrite button alone and Overwriting the other three; in a state other than
// these two, all four are hidden.
void MainWindow::showActionButtons(StoreState state) {
  overwriteButton_->setVisible(state == StoreState::Ready);
  confirmButton_->setVisible(state == StoreState::Overwriting);
  cancelButton_->setVisible(state == StoreState::Overwriting);
  clearButton_->setVisible(state == StoreState::Overwriting);
}

void MainWindow::setFieldVisible(bool visible) { field_->setVisible(visible); }

void MainWindow::setSizeEntryText(const std::string& text) {
  sizeEntry_->setText(qtsupport::fromCp1251(text));
}

void MainWindow::setGuides(const FieldGuides& guides) {
  surface_->setGuides(guides);
  // The zoom arrives with the guides, so the label changes together with the lines on the surface.
  // The second percent sign has no digit after it, so arg leaves it as text.
  zoomLabel_->setText(QStringLiteral("%1 %").arg(guides.zoomPercent));
}

// Without a point both entries are emptied, so no coordinates of an earlier selection remain.
// setText does not emit returnPressed, so filling them sends nothing back.
void MainWindow::showSelectedPoint(std::optional<OutlinePoint> point) {
  pointXEntry_->setText(point ? QString::fromStdString(core::formatReal(point->x)) : QString());
  pointYEntry_->setText(point ? QString::fromStdString(core::formatReal(point->y)) : QString());
}

// No value empties the entry, which keeps a missing advance apart from an advance of 0.
void MainWindow::showAdvance(std::optional<double> advance) {
  advanceEntry_->setText(advance ? QString::fromStdString(core::formatReal(*advance)) : QString());
}

void MainWindow::showStoreCounts(std::size_t drawn, std::size_t stored) {
  // Each arg call replaces every place with its lowest number, so one pair of counts fills both
  // languages: 12 and 9 give "12 → 9" on both lines.
  storeCountsLabel_->setText(
      qtsupport::caption("Команд: %1 → %2\r\nCommands: %1 → %2").arg(drawn).arg(stored));
}

// The two flags are independent. As with saving, a disabled button also silences its keys.
void MainWindow::setUndoAvailable(bool undo, bool redo) {
  undoButton_->setEnabled(undo);
  redoButton_->setEnabled(redo);
}

void MainWindow::showSample(const std::vector<SampleSegment>& segments) {
  samplePreview_->setSegments(segments);
}

}  // namespace editor
