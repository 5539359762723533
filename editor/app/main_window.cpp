#include "editor/app/main_window.h"

#include <QAction>
#include <QCloseEvent>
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

#include "desktop/program_icon.h"
#include "editor/app/drawing_surface.h"
#include "editor/app/sample_preview.h"
#include "editor/engine/stroke_simplifier.h"
#include "qtsupport/qt_text.h"
#include "qtsupport/window_font.h"

namespace editor {
namespace {

using qtsupport::windowFont;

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
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->hide();
  return edit;
}

// A caption that is never clipped: at least the given width, wider when its text needs it.
QLabel* caption(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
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
  // Taller than the original 599 pixels by the sample line below the stored code.
  setGeometry(10, 10, 768, 700);

  characterList_->setObjectName(QStringLiteral("characterList"));
  characterList_->setGeometry(15, 39, 75, 440);
  characterList_->setFont(windowFont(14, true));
  characterList_->setSelectionMode(QAbstractItemView::SingleSelection);
  characterList_->setSortingEnabled(false);
  // Every entry is one line of one font: the list need not measure each to lay them out.
  characterList_->setUniformItemSizes(true);
  characterList_->setTextElideMode(Qt::ElideRight);
  characterList_->hide();

  codeLabel_->setObjectName(QStringLiteral("codeLabel"));
  codeLabel_->setGeometry(20, 485, 59, 34);
  codeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  buildDrawingField();
  buildFileButtons();
  buildSample();
  session_ = std::make_unique<EditorSession>(
      scheduler, files, dialogs, static_cast<EditorView&>(*this), static_cast<Surface&>(*surface_));
  surface_->attachCapture(session_->field().capture());
  connectControls();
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
  surface_->move(5, 8);

  caption(field_, QStringLiteral(" Font size"), QRect(15, 465, 49, 17))
      ->setObjectName(QStringLiteral("sizeLabel"));
  sizeEntry_ = new QLineEdit(QString::fromLatin1(DrawingField::kInitialSizeEntry), field_);
  sizeEntry_->setObjectName(QStringLiteral("sizeEntry"));
  sizeEntry_->setGeometry(110, 465, 50, 20);

  caption(field_, qtsupport::caption("Упростить, пикс. / Simplify, px"), QRect(175, 465, 170, 17))
      ->setObjectName(QStringLiteral("toleranceLabel"));
  toleranceEntry_ = new QLineEdit(QString::number(kDefaultSimplifyTolerance), field_);
  toleranceEntry_->setObjectName(QStringLiteral("toleranceEntry"));
  toleranceEntry_->setGeometry(372, 465, 50, 20);
}

// Save, Save As, Undo and Redo, as buttons and as the keys every editor has.
void MainWindow::buildFileButtons() {
  struct Command {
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
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, command.button, &QPushButton::click);
  }
  storeCountsLabel_ = new QLabel(this);
  storeCountsLabel_->setObjectName(QStringLiteral("storeCountsLabel"));
  storeCountsLabel_->setGeometry(110, 422, 180, 34);
  storeCountsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Under the stored code: a text drawn with the font as edited, as the writer lays it out.
void MainWindow::buildSample() {
  sampleTextEdit_ = new QLineEdit(qtsupport::fromCp1251(EditorSession::kInitialSampleText), this);
  sampleTextEdit_->setObjectName(QStringLiteral("sampleTextEdit"));
  sampleTextEdit_->setGeometry(20, 562, 720, 20);
  sampleTextEdit_->setPlaceholderText(qtsupport::caption("Образец текста / Sample text"));
  samplePreview_ = new SamplePreview(this);
  samplePreview_->setObjectName(QStringLiteral("samplePreview"));
  samplePreview_->setGeometry(20, 586, 720, 104);
}

void MainWindow::connectControls() {
  connect(chooseFontButton_, &QPushButton::clicked, this, [this] { session_->chooseFont(); });
  connect(overwriteButton_, &QPushButton::clicked, this, [this] { session_->overwrite(); });
  connect(confirmButton_, &QPushButton::clicked, this, [this] { session_->confirm(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { session_->cancel(); });
  connect(clearButton_, &QPushButton::clicked, this, [this] { session_->clear(); });
  connect(saveButton_, &QPushButton::clicked, this, [this] { session_->save(); });
  connect(saveAsButton_, &QPushButton::clicked, this, [this] { session_->saveAs(); });
  connect(undoButton_, &QPushButton::clicked, this, [this] { session_->undo(); });
  connect(redoButton_, &QPushButton::clicked, this, [this] { session_->redo(); });
  connect(characterList_, &QListWidget::currentRowChanged, this, [this](int row) {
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
  if (session_->close()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::setTitle(const std::string& title) {
  setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void MainWindow::setChooseFontButtonVisible(bool visible) {
  chooseFontButton_->setVisible(visible);
}

void MainWindow::setCharacterListVisible(bool visible) { characterList_->setVisible(visible); }

void MainWindow::setCharacterListEntries(const std::vector<std::string>& entries) {
  characterList_->clear();
  for (const std::string& entry : entries) characterList_->addItem(qtsupport::fromCp1251(entry));
}

void MainWindow::setCharacterListEntry(std::int64_t index, const std::string& entry) {
  if (QListWidgetItem* item = characterList_->item(static_cast<int>(index))) {
    item->setText(qtsupport::fromCp1251(entry));
  }
}

void MainWindow::setCurrentCharacter(std::int64_t index) {
  const auto select = [this, row = static_cast<int>(index)] {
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

void MainWindow::setStoredCodeText(const std::string& text) {
  storedCodeEdit_->setText(qtsupport::fromCp1251(text));
}

void MainWindow::setDrawnCodeText(const std::string& text) {
  drawnCodeEdit_->setText(qtsupport::fromCp1251(text));
}

void MainWindow::setCodeLabelText(const std::string& text) {
  codeLabel_->setText(qtsupport::fromCp1251(text));
}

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

void MainWindow::setGuides(const FieldGuides& guides) { surface_->setGuides(guides); }

void MainWindow::showStoreCounts(std::size_t drawn, std::size_t stored) {
  storeCountsLabel_->setText(
      qtsupport::caption("Команд: %1 → %2\r\nCommands: %1 → %2").arg(drawn).arg(stored));
}

void MainWindow::setUndoAvailable(bool undo, bool redo) {
  undoButton_->setEnabled(undo);
  redoButton_->setEnabled(redo);
}

void MainWindow::showSample(const std::vector<SampleSegment>& segments) {
  samplePreview_->setSegments(segments);
}

}  // namespace editor
