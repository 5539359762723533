#include "writer/app/machine_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/cp1251.h"
#include "qtsupport/qt_text.h"
#include "writer/engine/header_footer.h"
#include "writer/engine/machine_presets.h"
#include "writer/engine/writer.h"

namespace writer {
namespace {

// A settings value is read back up to this many characters.
constexpr std::size_t kMaxSettingsValue = 2047;

// The first character that has no Windows-1251 byte, if any.
std::optional<char32_t> firstOutsideCp1251(const QString& text) {
  for (char32_t unicode : text.toUcs4()) {
    if (unicode != U'?' && core::cp1251::fromUnicode(unicode) == '?') return unicode;
  }
  return std::nullopt;
}

}  // namespace

MachineDialog::MachineDialog(Writer& writer, QWidget* parent) : QDialog(parent), writer_(writer) {
  setObjectName(QStringLiteral("machineDialog"));
  setWindowTitle(QStringLiteral("Станок / Machine"));

  presetBox_ = new QComboBox(this);
  presetBox_->setObjectName(QStringLiteral("presetBox"));
  for (const MachinePreset& preset : machinePresets())
    presetBox_->addItem(QString::fromUtf8(preset.name));
  presetBox_->addItem(QStringLiteral("Свои коды / Custom"));

  penDownEdit_ = new QLineEdit(qtsupport::fromCp1251(writer.penDownCode()), this);
  penDownEdit_->setObjectName(QStringLiteral("penDownEdit"));
  penUpEdit_ = new QLineEdit(qtsupport::fromCp1251(writer.penUpCode()), this);
  penUpEdit_->setObjectName(QStringLiteral("penUpEdit"));
  headerEdit_ = new QPlainTextEdit(qtsupport::fromCp1251(writer.header()), this);
  headerEdit_->setObjectName(QStringLiteral("headerEdit"));
  footerEdit_ = new QPlainTextEdit(qtsupport::fromCp1251(writer.footer()), this);
  footerEdit_->setObjectName(QStringLiteral("footerEdit"));
  for (QPlainTextEdit* edit : {headerEdit_, footerEdit_}) {
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
  }

  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(QStringLiteral("problemLabel"));
  problemLabel_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  problemLabel_->setWordWrap(true);
  problemLabel_->hide();

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Набор / Preset"), presetBox_);
  form->addRow(QStringLiteral("Опускание пера / Pen down"), penDownEdit_);
  form->addRow(QStringLiteral("Поднятие пера / Pen up"), penUpEdit_);
  form->addRow(QStringLiteral("Начало файла / Header"), headerEdit_);
  form->addRow(QStringLiteral("Конец файла / Footer"), footerEdit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problemLabel_);
  layout->addWidget(buttons);
  setMinimumWidth(520);

  showMatchingPreset();
  connect(presetBox_, &QComboBox::activated, this, &MachineDialog::choosePreset);
  for (QLineEdit* edit : {penDownEdit_, penUpEdit_})
    connect(edit, &QLineEdit::textEdited, this, &MachineDialog::showMatchingPreset);
  for (QPlainTextEdit* edit : {headerEdit_, footerEdit_})
    connect(edit, &QPlainTextEdit::textChanged, this, &MachineDialog::showMatchingPreset);
  connect(buttons, &QDialogButtonBox::accepted, this, &MachineDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &MachineDialog::reject);
}

// A preset fills the four fields; Custom leaves them as they are.
void MachineDialog::choosePreset(int index) {
  const auto presets = machinePresets();
  if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return;
  const MachinePreset& preset = presets[static_cast<std::size_t>(index)];
  const QSignalBlocker blockHeader(headerEdit_);
  const QSignalBlocker blockFooter(footerEdit_);
  penDownEdit_->setText(QString::fromUtf8(preset.penDown));
  penUpEdit_->setText(QString::fromUtf8(preset.penUp));
  headerEdit_->setPlainText(QString::fromUtf8(preset.header));
  footerEdit_->setPlainText(QString::fromUtf8(preset.footer));
  presetBox_->setCurrentIndex(index);
  problemLabel_->hide();
}

// The preset whose codes the fields hold, else Custom.
void MachineDialog::showMatchingPreset() {
  const auto presets = machinePresets();
  int match = static_cast<int>(presets.size());
  for (std::size_t k = 0; k < presets.size(); ++k) {
    if (penDownEdit_->text() == QString::fromUtf8(presets[k].penDown) &&
        penUpEdit_->text() == QString::fromUtf8(presets[k].penUp) &&
        headerEdit_->toPlainText() == QString::fromUtf8(presets[k].header) &&
        footerEdit_->toPlainText() == QString::fromUtf8(presets[k].footer)) {
      match = static_cast<int>(k);
      break;
    }
  }
  presetBox_->setCurrentIndex(match);
}

QString MachineDialog::problem(QWidget*& where) const {
  if (penDownEdit_->text().trimmed().isEmpty()) {
    where = penDownEdit_;
    return QStringLiteral(
        "Код опускания пера пуст: перо не опустится.\n"
        "The pen-down code is empty: the pen would never go down.");
  }
  if (penUpEdit_->text().trimmed().isEmpty()) {
    where = penUpEdit_;
    return QStringLiteral(
        "Код поднятия пера пуст: перо не поднимется.\n"
        "The pen-up code is empty: the pen would never go up.");
  }
  const struct {
    QWidget* widget;
    QString text;
    const char* russianName;
    const char* englishName;
  } fields[] = {
      {penDownEdit_, penDownEdit_->text(), "Код опускания пера", "The pen-down code"},
      {penUpEdit_, penUpEdit_->text(), "Код поднятия пера", "The pen-up code"},
      {headerEdit_, headerEdit_->toPlainText(), "Начало файла", "The header"},
      {footerEdit_, footerEdit_->toPlainText(), "Конец файла", "The footer"},
  };
  for (const auto& field : fields) {
    where = field.widget;
    const QString russian = QString::fromUtf8(field.russianName);
    const QString english = QString::fromUtf8(field.englishName);
    if (const auto character = firstOutsideCp1251(field.text)) {
      const QString shown = QString::fromUcs4(&*character, 1);
      const QString code = QStringLiteral("%1")
                               .arg(static_cast<uint>(*character), 4, 16, QLatin1Char('0'))
                               .toUpper();
      return QStringLiteral(
                 "%1: знак «%3» (U+%4) не входит в кодировку Windows-1251.\n"
                 "%2: the character «%3» (U+%4) has no Windows-1251 code.")
          .arg(russian, english, shown, code);
    }
    if (escapeLines(qtsupport::toCp1251(field.text)).size() > kMaxSettingsValue) {
      return QStringLiteral(
                 "%1: длиннее %3 знаков, файл настроек столько не хранит.\n"
                 "%2: longer than %3 characters, more than the settings file keeps.")
          .arg(russian, english, QString::number(kMaxSettingsValue));
    }
  }
  where = nullptr;
  return {};
}

void MachineDialog::accept() {
  QWidget* where = nullptr;
  QString text = problem(where);
  if (text.isEmpty()) {
    writer_.editPenDownCode(qtsupport::toCp1251(penDownEdit_->text()));
    writer_.editPenUpCode(qtsupport::toCp1251(penUpEdit_->text()));
    const bool written = writer_.editHeader(qtsupport::toCp1251(headerEdit_->toPlainText())) &&
                         writer_.editFooter(qtsupport::toCp1251(footerEdit_->toPlainText()));
    emit applied();
    if (written) {
      QDialog::accept();
      return;
    }
    text = QStringLiteral(
        "Не удалось записать файл настроек pysk.ini; коды действуют до выхода.\n"
        "Could not write the settings file pysk.ini; the codes hold until the "
        "program ends.");
  }
  problemLabel_->setText(text);
  problemLabel_->show();
  if (where) where->setFocus();
}

}  // namespace writer
