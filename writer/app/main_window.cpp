#include "writer/app/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <random>

#include "core/cp1251.h"
#include "core/number_text.h"
#include "desktop/program_icon.h"
#include "qtsupport/qt_text.h"
#include "qtsupport/window_font.h"
#include "writer/app/folder_watch.h"
#include "writer/app/hand_dialog.h"
#include "writer/app/help_link.h"
#include "writer/app/machine_dialog.h"
#include "writer/app/output_list_model.h"
#include "writer/app/page_dialog.h"
#include "writer/app/plotter_dialog.h"
#include "writer/app/preview_surface.h"
#include "writer/app/status_area.h"
#include "writer/app/threaded_text_reader.h"
#include "writer/engine/settings/machine_code_check.h"
#include "writer/engine/text/line_breaks.h"

namespace writer {
namespace {

using qtsupport::windowFont;

template <typename Widget>
Widget* place(Widget* widget, const char* name, const QRect& geometry) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  return widget;
}

QPushButton* boldButton(QWidget* parent, const char* name, const char* text,
                        const QRect& geometry) {
  auto* button = place(new QPushButton(qtsupport::caption(text), parent), name, geometry);
  button->setFont(windowFont(8, true));
  return button;
}

// A caption at its place; it grows downwards when the face found for "MS Sans Serif" needs more
// height for its lines of text than the original did.
QLabel* caption(QWidget* parent, const char* text, const QRect& geometry, Qt::Alignment alignment,
                bool bold) {
  auto* label = new QLabel(qtsupport::caption(text), parent);
  label->setFont(windowFont(8, bold));
  label->setAlignment(alignment | Qt::AlignTop);
  const int textHeight =
      label->fontMetrics()
          .boundingRect(QRect(0, 0, geometry.width(), 1000), Qt::AlignLeft, label->text().trimmed())
          .height();
  label->setGeometry(geometry.adjusted(0, 0, 0, std::max(0, textHeight - geometry.height())));
  return label;
}

// A one-line edit in the window colour.
QLineEdit* field(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
  auto* edit = place(new QLineEdit(QString::fromUtf8(text), parent), name, geometry);
  edit->setFont(windowFont(8, false));
  edit->setBackgroundRole(QPalette::Base);
  return edit;
}

// The settings fields by SettingField, with their places inside the settings group.
struct SettingControl {
  const char* name;
  const char* initialText;
  QRect geometry;
};
constexpr std::array<SettingControl, 5> kSettingControls{{
    {"fontSizeField", "1", QRect(400, 181, 33, 20)},
    {"lineIntervalField", "20", QRect(487, 181, 33, 20)},
    {"rightFieldField", "35", QRect(441, 306, 50, 20)},
    {"canvasWidthField", "300", QRect(393, 63, 45, 20)},
    {"canvasHeightField", "400", QRect(460, 63, 45, 20)},
}};

// The part of a text the text area shows: a widget laying out a long text would hold up the
// window for seconds and take many times the text's memory.
constexpr std::size_t kShownBytes = std::size_t{256} * 1024;

// The first few of the characters, separated by commas.
QString namedCharacters(const std::vector<unsigned char>& codes) {
  constexpr std::size_t kNamed = 12;
  QStringList named;
  for (std::size_t i = 0; i < codes.size() && i < kNamed; ++i) {
    named << qtsupport::fromCp1251(std::string(1, static_cast<char>(codes[i])));
  }
  if (codes.size() > kNamed) named << QStringLiteral("…");
  return named.join(QStringLiteral(", "));
}

// "Нет в шрифте: 2 — Ж, Щ / Missing from the font: 2", naming the first few characters; empty
// when none is missing.
QString missingCharactersText(const std::vector<unsigned char>& codes) {
  if (codes.empty()) return {};
  const QString count = QString::number(codes.size());
  return QStringLiteral("Нет в шрифте: %1 — %2   Missing from the font: %1")
      .arg(count, namedCharacters(codes));
}

// "Нет в Windows-1251, рисуются как ?: ½, 中 / Not in Windows-1251, drawn as ?", naming the first
// few; empty when there are none.
QString outsideCodePageText(const std::u32string& characters) {
  if (characters.empty()) return {};
  constexpr std::size_t kNamed = 12;
  QStringList named;
  for (std::size_t i = 0; i < characters.size() && i < kNamed; ++i) {
    named << QString::fromUcs4(&characters[i], 1);
  }
  if (characters.size() > kNamed) named << QStringLiteral("…");
  return QStringLiteral("Нет в Windows-1251, рисуются как ?: %1   Not in Windows-1251, drawn as ?")
      .arg(named.join(QStringLiteral(", ")));
}

}  // namespace

MainWindow::MainWindow(MainWindowEnvironment environment)
    : dialogs_(environment.dialogs), programFolder_(environment.programFolder) {
  setWindowTitle(QStringLiteral("Penscribe"));
  setWindowIcon(desktop::programIcon(desktop::kPenscribeId));
  setFont(windowFont(8, false));
  setGeometry(10, 10, 1128, 662);

  buildTextPanel();
  buildSettingsGroup();
  buildBottomRow();
  helpLink_ = place(new HelpLink(QStringLiteral("Helpful information"), windowFont(18, true),
                                 environment.helpAddress, this),
                    "helpLink", QRect(880, 5, 230, 33));
  helpLink_->adjustSize();
  statusArea_ = new StatusArea(this);
  progressField_ = statusArea_->addField("progressField");
  missingCharactersField_ = statusArea_->addField("missingCharactersField");
  inkLeftField_ = statusArea_->addField("inkLeftField");
  outsideCodePageField_ = statusArea_->addField("outsideCodePageField");
  largeTextField_ = statusArea_->addField("largeTextField");
  penCodeProblemField_ = statusArea_->addField("penCodeProblemField");
  handField_ = statusArea_->addField("handField");

  // Files dropped anywhere on the window are texts for the text area, never content for the
  // widget under the mouse.
  for (QWidget* child : findChildren<QWidget*>()) child->setAcceptDrops(false);
  setAcceptDrops(true);

  textReader_ = std::make_unique<ThreadedTextReader>(environment.files);
  WriterEnvironment writerEnvironment{
      environment.scheduler,    environment.dialogs, *preview_, environment.files, *this,
      environment.programFolder};
  writerEnvironment.textReader = textReader_.get();
  writerEnvironment.freshSeed = [] {
    std::random_device entropy;
    return std::uint64_t{entropy()};
  };
  writer_ = std::make_unique<Writer>(std::move(writerEnvironment));
  connectControls();
  addShortcuts();
  sinceStart_.start();
  writer_->start(folders::MissingSettings::WriteShipped);
  showPageGuides();
  // A hand setting that cannot be read counts as empty until the Hand dialog sets it.
  if (const std::string problem = writer_->handSettingsProblem(); !problem.empty()) {
    dialogs_.reportProblem(problem);
  }
  // A paced run moves a thousand commands a second: the progress is shown a few times a second.
  progressTimer_ = new QTimer(this);
  connect(progressTimer_, &QTimer::timeout, this, [this] { refreshProgress(); });
  progressTimer_->start(250);
  folderWatch_ = std::make_unique<FolderWatch>(
      [this](const std::string& path, FileChange change) { writer_->folderChanged(path, change); });
  if (environment.readOnlyBecause.empty()) {
    folderWatch_->start(writer_->watchedFolder());
  } else {
    setWindowTitle(QStringLiteral("Penscribe — только чтение / read-only: ") +
                   QString::fromStdString(environment.readOnlyBecause));
  }
}

MainWindow::~MainWindow() {
  // The watch and the reader hand their results to the writer: they go first.
  folderWatch_.reset();
  textReader_.reset();
}

void MainWindow::buildTextPanel() {
  auto* panel = place(new QFrame(this), "textPanel", QRect(15, 15, 297, 420));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);

  textArea_ = place(new QPlainTextEdit(panel), "textArea", QRect(10, 15, 275, 295));
  textArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
  textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  queueList_ = place(new QListWidget(panel), "queueList", QRect(15, 325, 265, 65));
  queueList_->setSortingEnabled(false);
}

void MainWindow::buildSettingsGroup() {
  auto* group = place(new QGroupBox(this), "settingsGroup", QRect(320, 15, 554, 588));
  auto* previewFrame = place(new QGroupBox(group), "previewFrame", QRect(10, 8, 370, 509));
  preview_ = new PreviewSurface(previewFrame);
  preview_->setObjectName(QStringLiteral("previewSurface"));
  preview_->move(15, 18);

  caption(group, "Размер \r\nшрифта\r\nFont \r\nsize\r\n\r\n\r\n", QRect(390, 113, 58, 62),
          Qt::AlignLeft, false);
  caption(group, "Межстрочный\r\nинтервал\r\nLine \r\ninterval", QRect(453, 110, 90, 65),
          Qt::AlignHCenter, false);
  caption(group, "Поле \r\nсправа\r\nField on \r\nthe right\r\n", QRect(420, 229, 74, 62),
          Qt::AlignHCenter, false);
  caption(group, "Размер холста\r\nCanvas size", QRect(404, 22, 126, 32), Qt::AlignLeft, false);
  for (std::size_t index = 0; index < kSettingCount; ++index) {
    const SettingControl& control = kSettingControls[index];
    settingFields_[index] = field(group, control.name, control.initialText, control.geometry);
  }
  eraseButton_ = place(new QPushButton(qtsupport::caption("Стереть\r\nErase"), group),
                       "eraseButton", QRect(120, 525, 105, 45));

  caption(group, "Скорость\r\nSpeed", QRect(400, 350, 140, 30), Qt::AlignLeft, false);
  speedBox_ = place(new QComboBox(group), "speedBox", QRect(392, 382, 152, 22));
  speedBox_->addItems({QStringLiteral("как рисуется / as drawn"), QStringLiteral("быстро / fast")});
  speedBox_->setToolTip(
      QStringLiteral("Быстро: целый знак за такт, файлы те же\n"
                     "Fast: a whole glyph at every tick; the files are the same"));
  pageButton_ = place(new QPushButton(qtsupport::caption("Страница\r\nPage"), group), "pageButton",
                      QRect(400, 420, 140, 45));
  handButton_ = place(new QPushButton(qtsupport::caption("Почерк\r\nHand"), group), "handButton",
                      QRect(400, 470, 140, 45));
}

void MainWindow::buildBottomRow() {
  fontButton_ =
      boldButton(this, "fontButton", "Выбор шрифта\r\nFont selection\r\n", QRect(15, 559, 120, 50));
  startButton_ = boldButton(this, "startButton", "Пуск Start\r\n\r\n", QRect(160, 565, 125, 45));
  saveButton_ = boldButton(this, "saveButton", "Сохранить Save\r\n\r\n", QRect(940, 515, 125, 45));
  machineButton_ = boldButton(this, "machineButton", "Станок\r\nMachine", QRect(940, 565, 80, 45));
  plotterButton_ =
      boldButton(this, "plotterButton", "Плоттер\r\nPlotter", QRect(1025, 565, 80, 45));

  caption(this, "Код поднятия\r\n пера\r\nCode for raising \r\nthe pen", QRect(22, 450, 100, 52),
          Qt::AlignLeft, true);
  penUpField_ = field(this, "penUpField", "Z4", QRect(17, 515, 100, 20));
  caption(this, "Код опускания\r\nпера\r\nCode lowering \r\nthe pen", QRect(172, 450, 93, 57),
          Qt::AlignLeft, true);
  penDownField_ = field(this, "penDownField", "Z1", QRect(162, 515, 115, 20));

  alsoSvgBox_ = place(new QCheckBox(QStringLiteral("also SVG"), this), "alsoSvgBox",
                      QRect(890, 478, 215, 20));
  alsoSvgBox_->setToolTip(
      QStringLiteral("Write an SVG drawing of each G-code file's strokes beside it"));

  outputModel_ = new OutputListModel(this);
  outputList_ = place(new QListView(this), "outputList", QRect(890, 60, 215, 410));
  outputList_->setModel(outputModel_);
  outputList_->setUniformItemSizes(true);
  outputList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  outputList_->setFont(windowFont(8, true));
  QPalette colours = outputList_->palette();
  colours.setColor(QPalette::Base, Qt::black);
  colours.setColor(QPalette::Text, QColor(0, 255, 0));
  outputList_->setPalette(colours);
}

void MainWindow::connectControls() {
  connect(startButton_, &QPushButton::clicked, this, [this] { writer_->toggleRunState(); });
  connect(saveButton_, &QPushButton::clicked, this, [this] { writer_->saveOutput(); });
  connect(eraseButton_, &QPushButton::clicked, this, [this] { writer_->erase(); });
  connect(fontButton_, &QPushButton::clicked, this, [this] { chooseFont(); });
  connect(machineButton_, &QPushButton::clicked, this, [this] { openMachineDialog(); });
  connect(pageButton_, &QPushButton::clicked, this, [this] { openPageDialog(); });
  connect(speedBox_, &QComboBox::activated, this, [this](int index) {
    writer_->editSpeed(index == 1 ? GlyphPace::WholeGlyphAtOnce
                                  : GlyphPace::OneCommandPerMillisecond);
  });
  connect(plotterButton_, &QPushButton::clicked, this, [this] { openPlotter(); });
  connect(handButton_, &QPushButton::clicked, this, [this] { openHandDialog(); });
  connect(textArea_, &QPlainTextEdit::textChanged, this, [this] { textAreaEdited(); });
  // textEdited reports the user's changes only; the writer's own settings come back as view
  // calls.
  for (QLineEdit* penField : {penDownField_, penUpField_}) {
    connect(penField, &QLineEdit::textEdited, this,
            [this, penField](const QString& text) { editPenCode(penField, text); });
  }
  // clicked reports the user's clicks only, not the state loaded from the settings file.
  connect(alsoSvgBox_, &QCheckBox::clicked, this, [this](bool on) { writer_->editAlsoSvg(on); });
  for (std::size_t index = 0; index < kSettingCount; ++index) {
    QLineEdit* edit = settingFields_[index];
    connect(edit, &QLineEdit::textEdited, this, [this, edit, index](const QString& text) {
      writer_->editSetting(static_cast<layout::SettingField>(index), qtsupport::toCp1251(text),
                           static_cast<std::size_t>(edit->cursorPosition()));
      showPageGuides();
    });
  }
}

// Each shortcut presses its button, as long as the button is there to press (the Save button is
// hidden while the end of a text saves by itself).
void MainWindow::addShortcut(QAbstractButton* button, const QKeySequence& keys, const char* tip) {
  button->setToolTip(QString::fromUtf8(tip) + QStringLiteral(" (") +
                     keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
  auto* shortcut = new QShortcut(keys, this);
  connect(shortcut, &QShortcut::activated, button, [button] {
    if (button->isVisible() && button->isEnabled()) button->click();
  });
}

void MainWindow::addShortcuts() {
  addShortcut(startButton_, QKeySequence(Qt::Key_F5), "Пуск или пауза\nStart or pause");
  addShortcut(saveButton_, QKeySequence::Save, "Сохранить G-код\nSave the G-code");
  addShortcut(eraseButton_, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
              "Стереть холст и список\nErase the canvas and the list");
  addShortcut(fontButton_, QKeySequence::Open, "Выбрать шрифт\nChoose a font");
}

void MainWindow::refreshProgress() {
  progressField_->setText(QString::fromStdString(progressReport_.line(
      std::chrono::milliseconds(sinceStart_.elapsed()), writer_->runState(), writer_->progress())));
}

void MainWindow::chooseFont() {
  const std::optional<std::string> path = dialogs_.chooseFontFile(programFolder_);
  if (path) writer_->chooseFont(*path);
}

// Window-modal, so the run and its preview go on while the dialog is open.
void MainWindow::openMachineDialog() {
  auto* dialog = new MachineDialog(*writer_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &MachineDialog::applied, this,
          [this] { penCodesLoaded(writer_->penDownCode(), writer_->penUpCode()); });
  dialog->open();
}

void MainWindow::openPageDialog() {
  auto* dialog = new PageDialog(*writer_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &PageDialog::applied, this, [this] { showPageGuides(); });
  dialog->open();
}

// One canvas unit is one pixel of the preview, Y up from the canvas height's row.
void MainWindow::showPageGuides() {
  const layout::PageValues page = layout::PageValues::of(writer_->pageTexts());
  const auto number = [this](layout::SettingField field) {
    return core::parseReal(writer_->settingText(field));
  };
  const auto pixel = [](double value) { return value > 0 ? core::roundHalfEven(value) : -1; };
  PreviewSurface::Guides guides;
  guides.leftColumn = pixel(page.left);
  guides.topRow = pixel(page.top);
  if (page.wrap || page.alignment != layout::Alignment::Left) {
    guides.rightColumn =
        pixel(number(layout::SettingField::CanvasWidth) - number(layout::SettingField::RightField));
  }
  preview_->setGuides(guides);
}

// The Machine dialog's checks: a code it refuses stays in the field, the writer keeps the one
// before, and the status area says why; what a controller would stop at is said as well.
void MainWindow::editPenCode(QLineEdit* penField, const QString& text) {
  const bool down = penField == penDownField_;
  QString why =
      qtsupport::outsideCp1251Problem(text, down ? "Код опускания пера" : "Код поднятия пера",
                                      down ? "The pen-down code" : "The pen-up code");
  MachineCodes codes{writer_->penDownCode(), writer_->penUpCode(), writer_->header(),
                     writer_->footer()};
  (down ? codes.penDown : codes.penUp) = qtsupport::toCp1251(text);
  if (why.isEmpty()) {
    if (const auto refusal = machineCodesRefusal(codes)) why = QString::fromStdString(*refusal);
  }
  if (why.isEmpty()) {
    down ? writer_->editPenDownCode(codes.penDown) : writer_->editPenUpCode(codes.penUp);
    for (const std::string& warning : machineCodesWarnings(codes)) {
      why += (why.isEmpty() ? QString() : QStringLiteral("  ")) + QString::fromStdString(warning);
    }
  }
  penCodeProblemField_->setText(why.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
                                    .replace(QLatin1Char('\n'), QStringLiteral(" / ")));
}

// The plotter window stays, hidden when closed, so that its connection does too.
void MainWindow::openPlotter() {
  if (!plotter_) {
    PlotterSources sources{
        [this] { return lastRunFiles_; },
        [this] {
          return sender::PenCodeTexts{writer_->penUpCode(), writer_->penDownCode()};
        },
        writer_->watchedFolder().parent_path() / "G-c"};
    plotter_ = new PlotterDialog(std::move(sources), this);
  }
  plotter_->show();
  plotter_->raise();
  plotter_->activateWindow();
}

// The plotter's files of the last run: its G-code, not the drawings beside it.
void MainWindow::outputFileWritten(const std::filesystem::path& path, OutputFile kind) {
  if (kind != OutputFile::GCode) return;
  if (std::exchange(newRun_, false)) lastRunFiles_.clear();
  lastRunFiles_.push_back(path);
}

// Window-modal like the Machine dialog: a run takes the new settings from its next letter on.
void MainWindow::openHandDialog() {
  auto* dialog = new HandDialog(*writer_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

// The document holds its line breaks as Unicode separators, never as LF.
void MainWindow::textAreaEdited() {
  QString text = textArea_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  writer_->editText(withCrLfBreaks(qtsupport::toCp1251(text)));
  std::u32string outside;
  core::cp1251::collectOutsideCodePage(text.toStdString(), outside);
  outsideCodePageChanged(outside);
}

// The watch stops with the window.
void MainWindow::closeEvent(QCloseEvent* event) {
  // A plot in progress is stopped first (pen up, no alarm), if the user agrees.
  if (plotter_ && plotter_->jobRunning()) {
    event->ignore();
    if (plotter_->ask(QStringLiteral("Плоттер рисует. Остановить и закрыть?\r\n"
                                     "The plotter is drawing. Stop it and close?"))) {
      plotter_->stopThen([this] { close(); });
    }
    return;
  }
  if (!mayCloseWithoutLoss()) {
    event->ignore();
    return;
  }
  folderWatch_->stop();
  event->accept();
}

bool MainWindow::mayCloseWithoutLoss() {
  const std::string loss = writer_->whatClosingLoses();
  if (loss.empty()) return true;
  const bool wasRunning = writer_->runState() == RunState::Running;
  if (wasRunning) writer_->toggleRunState();
  switch (dialogs_.askBeforeClosing(loss)) {
    case WindowDialogs::CloseAnswer::Save:
      if (writer_->saveBeforeClosing()) return true;
      break;  // the failure was shown; the lines stay for another try
    case WindowDialogs::CloseAnswer::Discard:
      return true;
    case WindowDialogs::CloseAnswer::Cancel:
      break;
  }
  if (wasRunning && writer_->runState() == RunState::Stopped) writer_->toggleRunState();
  return false;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Every local file of the drop, in the order the drop lists them, goes into the text area.
void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile())
      writer_->loadTextFile(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  event->acceptProposedAction();
}

void MainWindow::runStateChanged(RunState state) {
  if (state == RunState::Stopped) newRun_ = true;
  startButton_->setText(QString::fromUtf8(runStateText(state)));
  refreshProgress();
}

void MainWindow::outputLineAppended(std::string_view line) {
  outputModel_->append(qtsupport::fromCp1251(line));
}

void MainWindow::outputLinesRemoved(std::size_t count) { outputModel_->removeFirst(count); }

void MainWindow::outputCleared() { outputModel_->clear(); }

// A long text is shown in part and cannot be edited there; the writer walks all of it.
void MainWindow::textAreaReplaced(std::string_view bytes) {
  const bool large = bytes.size() > kShownBytes;
  const QSignalBlocker blocker(textArea_);
  textArea_->setPlainText(qtsupport::fromCp1251(withLineFeeds(bytes.substr(0, kShownBytes))));
  textArea_->setReadOnly(large);
  const QString megabytes = QString::number(static_cast<double>(bytes.size()) / 1e6, 'f', 1);
  largeTextField_->setText(
      large ? QStringLiteral("Длинный текст (%1 МБ): показано начало, без правки   "
                             "Long text (%1 MB): its beginning shown, not editable")
                  .arg(megabytes)
            : QString());
}

void MainWindow::settingTextChanged(layout::SettingField field, const std::string& text,
                                    std::size_t caret) {
  QLineEdit* edit = settingFields_[static_cast<std::size_t>(field)];
  edit->setText(qtsupport::fromCp1251(text));
  edit->setCursorPosition(static_cast<int>(caret));
}

void MainWindow::penCodesLoaded(const std::string& penDown, const std::string& penUp) {
  penDownField_->setText(qtsupport::fromCp1251(penDown));
  penUpField_->setText(qtsupport::fromCp1251(penUp));
}

void MainWindow::saveButtonVisibilityChanged(bool visible) { saveButton_->setVisible(visible); }

void MainWindow::alsoSvgLoaded(bool on) { alsoSvgBox_->setChecked(on); }

// A count in the status bar, never a message box: it changes with every keystroke.
void MainWindow::missingCharactersChanged(const std::vector<unsigned char>& codes) {
  missingCharactersField_->setText(missingCharactersText(codes));
}

void MainWindow::inkLeftOfCanvasChanged(const std::vector<unsigned char>& codes) {
  inkLeftField_->setText(
      codes.empty() ? QString()
                    : QStringLiteral("Левее холста (X < 0): %1 — задайте поле слева   "
                                     "Ink left of the canvas (X < 0): %1 — set a left margin")
                          .arg(namedCharacters(codes)));
}

void MainWindow::speedLoaded(GlyphPace pace) {
  speedBox_->setCurrentIndex(pace == GlyphPace::WholeGlyphAtOnce ? 1 : 0);
}

void MainWindow::outsideCodePageChanged(const std::u32string& characters) {
  outsideCodePageField_->setText(outsideCodePageText(characters));
}

void MainWindow::queueItemAppended(const std::string& path) {
  queueList_->addItem(QFile::decodeName(path.c_str()));
}

void MainWindow::queueCleared() { queueList_->clear(); }

// The seed of the run, so that it can be repeated (set it in the Hand dialog).
void MainWindow::handSeedUsed(std::uint64_t seed) {
  handField_->setText(QStringLiteral("Почерк: зерно %1   Hand: seed %1").arg(seed));
}

void MainWindow::damagedVariantsFound(const std::vector<hand::DamagedVariant>& damaged) {
  QStringList lines;
  for (const hand::DamagedVariant& variant : damaged) lines << QString::number(variant.line + 1);
  handField_->setText(QStringLiteral("Варианты с ошибкой пропущены (строки %1)   Damaged variants "
                                     "left out (lines %1)")
                          .arg(lines.join(QStringLiteral(", "))));
}

void MainWindow::queueItemSelected(std::size_t index) {
  queueList_->setCurrentRow(static_cast<int>(index));
}

}  // namespace writer
