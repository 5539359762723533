#include "editor/app/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <limits>

#include "editor/app/drawing_surface.h"
#include "qtsupport/qt_text.h"

namespace editor {
namespace {

constexpr const char* kFontFamily = "MS Sans Serif";

QFont windowFont(int pointSize, bool bold) {
  QFont font(QString::fromLatin1(kFontFamily), pointSize);
  font.setBold(bold);
  return font;
}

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

}  // namespace

MainWindow::MainWindow(core::Scheduler& scheduler, EditorDialogs& dialogs)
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
  setWindowTitle(QStringLiteral("Strokesmith "));
  setFont(windowFont(8, false));
  setGeometry(10, 10, 768, 599);

  characterList_->setObjectName(QStringLiteral("characterList"));
  characterList_->setGeometry(15, 39, 75, 440);
  characterList_->setFont(windowFont(14, true));
  characterList_->setSelectionMode(QAbstractItemView::SingleSelection);
  characterList_->setSortingEnabled(false);
  characterList_->hide();

  codeLabel_->setObjectName(QStringLiteral("codeLabel"));
  codeLabel_->setGeometry(20, 485, 59, 34);
  codeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  buildDrawingField();
  session_ = std::make_unique<EditorSession>(scheduler, dialogs, static_cast<EditorView&>(*this),
                                             static_cast<Surface&>(*surface_));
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

  auto* sizeLabel = new QLabel(QStringLiteral(" Font size"), field_);
  sizeLabel->setGeometry(15, 465, 49, 17);
  sizeEntry_ = new QLineEdit(QString::fromLatin1(DrawingField::kInitialSizeEntry), field_);
  sizeEntry_->setObjectName(QStringLiteral("sizeEntry"));
  sizeEntry_->setGeometry(110, 465, 50, 20);
}

void MainWindow::connectControls() {
  connect(chooseFontButton_, &QPushButton::clicked, this, [this] { session_->chooseFont(); });
  connect(overwriteButton_, &QPushButton::clicked, this, [this] { session_->overwrite(); });
  connect(confirmButton_, &QPushButton::clicked, this, [this] { session_->confirm(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { session_->cancel(); });
  connect(clearButton_, &QPushButton::clicked, this, [this] { session_->clear(); });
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
}

// Closing cannot be cancelled: the save prompt runs once, then the window goes.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    session_->close();
  }
  event->accept();
}

void MainWindow::setChooseFontButtonVisible(bool visible) {
  chooseFontButton_->setVisible(visible);
}

void MainWindow::setCharacterListVisible(bool visible) { characterList_->setVisible(visible); }

void MainWindow::setCharacterListEntries(const std::vector<std::string>& entries) {
  characterList_->clear();
  for (const std::string& entry : entries) characterList_->addItem(qtsupport::fromCp1251(entry));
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

}  // namespace editor
