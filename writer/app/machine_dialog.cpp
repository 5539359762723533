/*
 * Edits the codes a machine needs for moving the pen and for the start and end of its output,
 * either by preset or by hand. The four code fields hold the truth: choosing a preset or changing
 * a preset's value rewrites them, and typing in them makes showMatchingPreset() look for the
 * preset they now equal. The combo box index is shared state, since showPresetFields() and
 * fieldEdited() read the current preset from it. Warnings are informative, while problem() can
 * stop accept(). Code texts are converted to and from CP1251 at the border with the writer.
 */
#include "writer/app/machine_dialog.h"

#include <QCheckBox>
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
#include "writer/engine/settings/header_footer.h"
#include "writer/engine/settings/machine_code_check.h"
#include "writer/engine/settings/machine_presets.h"
#include "writer/engine/writer.h"

namespace writer {
namespace {

// A settings value is read back up to this many characters.
constexpr std::size_t kMaxSettingsValue = 2047;

// An engine message (Russian, CR LF, English) for a label.
QString shown(const std::string& text) {
  // Engine messages are read as UTF-8, unlike the machine codes, which are CP1251.
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

MachineDialog::MachineDialog(Writer& writer, QWidget* parent) : QDialog(parent), writer_(writer) {
  setObjectName(QStringLiteral("machineDialog"));
  setWindowTitle(QStringLiteral("Станок / Machine"));

  presetBox_ = new QComboBox(this);
  presetBox_->setObjectName(QStringLiteral("presetBox"));
  // The box lists the presets in the order of machinePresets(), so an item's index is also the
  // preset's index. Custom comes last, at presets.size(): with three presets it is item 3. The
  // methods below rely on this.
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
  // Without wrapping, one line in the editor is one line of code. Tab moves on to the next widget,
  // so it cannot slip a tab character into the codes.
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
  hintLabel_ = new QLabel(this);
  hintLabel_->setObjectName(QStringLiteral("hintLabel"));
  hintLabel_->setWordWrap(true);
  omitRepeatedBox_ =
      new QCheckBox(QStringLiteral("Не повторять код пера / Omit a repeated pen code"), this);
  omitRepeatedBox_->setObjectName(QStringLiteral("omitRepeatedBox"));
  omitRepeatedBox_->setChecked(writer.omitRepeatedPenCode());
  omitRepeatedBox_->setToolTip(
      QStringLiteral("A pen code that leaves the pen as it is is not written again"));
  warningLabel_ = new QLabel(this);
  warningLabel_->setObjectName(QStringLiteral("warningLabel"));
  warningLabel_->setWordWrap(true);
  warningLabel_->setStyleSheet(QStringLiteral("color: rgb(160, 90, 0);"));
  // An inner form for the preset's own values, so its rows can be removed and rebuilt without
  // touching the fixed rows around it.
  fieldsForm_ = new QFormLayout;

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Набор / Preset"), presetBox_);
  form->addRow(QString(), hintLabel_);
  form->addRow(fieldsForm_);
  form->addRow(QStringLiteral("Опускание пера / Pen down"), penDownEdit_);
  form->addRow(QStringLiteral("Поднятие пера / Pen up"), penUpEdit_);
  form->addRow(QStringLiteral("Начало файла / Header"), headerEdit_);
  form->addRow(QStringLiteral("Конец файла / Footer"), footerEdit_);
  form->addRow(QString(), omitRepeatedBox_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(warningLabel_);
  layout->addWidget(problemLabel_);
  layout->addWidget(buttons);
  setMinimumWidth(520);

  // Runs once the code fields are filled and before the signals are connected; it selects the
  // preset, builds its value rows and shows the first warnings.
  showMatchingPreset();
  // activated fires when the user picks an item and not on setCurrentIndex(), so
  // showMatchingPreset() can move the box without refilling the fields.
  connect(presetBox_, &QComboBox::activated, this, &MachineDialog::choosePreset);
  for (QLineEdit* edit : {penDownEdit_, penUpEdit_})
    connect(edit, &QLineEdit::textEdited, this, &MachineDialog::showMatchingPreset);
  // QPlainTextEdit has no signal for typing alone: textChanged also fires on setPlainText().
  // Methods that fill these editors therefore block their signals first.
  for (QPlainTextEdit* edit : {headerEdit_, footerEdit_})
    connect(edit, &QPlainTextEdit::textChanged, this, &MachineDialog::showMatchingPreset);
  connect(buttons, &QDialogButtonBox::accepted, this, &MachineDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &MachineDialog::reject);
}

// A preset fills the four fields; Custom leaves them as they are.
void MachineDialog::choosePreset(int index) {
  const auto presets = machinePresets();
  // Custom has the index presets.size() and ends here, before any code field is written.
  if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return;
  const MachinePreset& preset = presets[static_cast<std::size_t>(index)];
  // Without the blockers, setting the header would run showMatchingPreset() on the new header with
  // the old footer. That mixture could match Custom and move the box away from the chosen preset.
  const QSignalBlocker blockHeader(headerEdit_);
  const QSignalBlocker blockFooter(footerEdit_);
  penDownEdit_->setText(QString::fromUtf8(preset.penDown));
  penUpEdit_->setText(QString::fromUtf8(preset.penUp));
  headerEdit_->setPlainText(QString::fromUtf8(preset.header));
  footerEdit_->setPlainText(QString::fromUtf8(preset.footer));
  omitRepeatedBox_->setChecked(preset.omitRepeatedPenCode);
  // Must precede showPresetFields(), which takes the preset from the box. It also keeps the box
  // right when the call does not come from the box itself.
  presetBox_->setCurrentIndex(index);
  // The message referred to codes that have just been replaced.
  problemLabel_->hide();
  showPresetFields();
  showWarnings();
}

// One line edit per value of the chosen preset; Custom has none.
void MachineDialog::showPresetFields() {
  while (fieldsForm_->rowCount() > 0) fieldsForm_->removeRow(0);
  const auto presets = machinePresets();
  // An index of -1, meaning no selection, turns into a huge unsigned number and is handled like
  // Custom.
  const auto index = static_cast<std::size_t>(presetBox_->currentIndex());
  hintLabel_->setText(index < presets.size() ? QString::fromUtf8(presets[index].hint)
                                             : QStringLiteral("Свои коды / Your own codes"));
  if (index >= presets.size()) return;
  const MachineCodes typed = {qtsupport::toCp1251(penDownEdit_->text()),
                              qtsupport::toCp1251(penUpEdit_->text()),
                              qtsupport::toCp1251(headerEdit_->toPlainText()),
                              qtsupport::toCp1251(footerEdit_->toPlainText())};
  const auto fields = presets[index].fields;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    // The value comes from the codes in the fields, not from the preset's defaults; a value that
    // is not found there leaves the edit empty.
    auto* edit = new QLineEdit(QString::fromStdString(fieldValue(typed, fields[k]).value_or("")));
    edit->setObjectName(QStringLiteral("presetField%1").arg(k));
    // Captures the position k, which fieldEdited() uses to find the field in the current preset.
    // The rows are rebuilt when another preset is matched, so k and the preset belong together.
    connect(edit, &QLineEdit::textEdited, this,
            [this, k](const QString& value) { fieldEdited(k, value); });
    fieldsForm_->addRow(QString::fromUtf8(fields[k].label), edit);
  }
}

// A value typed into a preset's field goes into every code that holds its word.
void MachineDialog::fieldEdited(std::size_t field, const QString& value) {
  const auto presets = machinePresets();
  const auto index = static_cast<std::size_t>(presetBox_->currentIndex());
  if (index >= presets.size()) return;
  // Starts from the codes as they stand, so changes to the preset's other values are kept. Spaces
  // around the typed value are dropped.
  const MachineCodes codes = withFieldValue(
      {qtsupport::toCp1251(penDownEdit_->text()), qtsupport::toCp1251(penUpEdit_->text()),
       qtsupport::toCp1251(headerEdit_->toPlainText()),
       qtsupport::toCp1251(footerEdit_->toPlainText())},
      presets[index].fields[field], qtsupport::toCp1251(value.trimmed()));
  // The blockers also protect the edit being typed in. A half-updated set of codes could match
  // Custom, and showPresetFields() would then remove the rows, deleting the very line edit whose
  // signal is being handled.
  const QSignalBlocker blockHeader(headerEdit_);
  const QSignalBlocker blockFooter(footerEdit_);
  penDownEdit_->setText(qtsupport::fromCp1251(codes.penDown));
  penUpEdit_->setText(qtsupport::fromCp1251(codes.penUp));
  headerEdit_->setPlainText(qtsupport::fromCp1251(codes.header));
  footerEdit_->setPlainText(qtsupport::fromCp1251(codes.footer));
  showWarnings();
}

// Rebuilds the whole warning text from the current codes and hides the label when there is nothing
// to say. A warning does not keep the dialog from being accepted.
void MachineDialog::showWarnings() {
  QStringList lines;
  for (const std::string& warning : machineCodesWarnings(
           {qtsupport::toCp1251(penDownEdit_->text()), qtsupport::toCp1251(penUpEdit_->text()),
            qtsupport::toCp1251(headerEdit_->toPlainText()),
            qtsupport::toCp1251(footerEdit_->toPlainText())})) {
    lines << shown(warning);
  }
  warningLabel_->setText(lines.join(QLatin1Char('\n')));
  warningLabel_->setVisible(!lines.isEmpty());
}

// The preset whose codes the fields hold, its values as they are typed, else Custom.
void MachineDialog::showMatchingPreset() {
  const MachineCodes typed = {qtsupport::toCp1251(penDownEdit_->text()),
                              qtsupport::toCp1251(penUpEdit_->text()),
                              qtsupport::toCp1251(headerEdit_->toPlainText()),
                              qtsupport::toCp1251(footerEdit_->toPlainText())};
  const auto presets = machinePresets();
  // Starts at the index of Custom, which remains when no preset matches.
  int match = static_cast<int>(presets.size());
  for (std::size_t k = 0; k < presets.size(); ++k) {
    // Builds what the preset's codes would be with the values typed by the user, then compares all
    // four codes exactly. A preset whose codes differ from the typed ones in nothing but its field
    // values is still recognised, while an extra space elsewhere makes it a mismatch.
    MachineCodes candidate = presetCodes(presets[k]);
    for (const PresetField& field : presets[k].fields) {
      // When the typed codes have no such value, the candidate keeps the preset's own.
      if (const auto value = fieldValue(typed, field)) {
        candidate = withFieldValue(candidate, field, *value);
      }
    }
    if (candidate.penDown == typed.penDown && candidate.penUp == typed.penUp &&
        candidate.header == typed.header && candidate.footer == typed.footer) {
      // The first match wins, so the order of the presets decides between equal ones.
      match = static_cast<int>(k);
      break;
    }
  }
  // Compared before the box is moved, as afterwards the two would be equal.
  const bool changed = match != presetBox_->currentIndex();
  presetBox_->setCurrentIndex(match);
  // The row count matters on the first call: adding items has already made item 0 current, so a
  // match with preset 0 is no change although its rows do not exist yet.
  if (changed || fieldsForm_->rowCount() == 0) showPresetFields();
  showWarnings();
}

// Returns the message for the first problem found and points where at the widget to correct. When
// there is none, the text is empty and where is null.
QString MachineDialog::problem(QWidget*& where) const {
  // Only the pen codes are passed to this check; the header and footer go in empty. The focus
  // target is the pen-down field when it is blank, otherwise the pen-up field.
  if (const auto refusal = machineCodesRefusal({qtsupport::toCp1251(penDownEdit_->text()),
                                                qtsupport::toCp1251(penUpEdit_->text()),
                                                {},
                                                {}})) {
    where = penDownEdit_->text().trimmed().isEmpty() ? penDownEdit_ : penUpEdit_;
    return shown(*refusal);
  }
  // The order of the rows decides which field is reported when several have problems.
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
    QString outside =
        qtsupport::outsideCp1251Problem(field.text, field.russianName, field.englishName);
    // Checked before the length, which is measured on the text converted to CP1251.
    if (!outside.isEmpty()) return outside;
    // Measures the escaped form, not the text seen in the editor. CP1251 uses one byte per
    // character, so size() counts characters: 2047 pass and 2048 are refused.
    if (escapeLines(qtsupport::toCp1251(field.text)).size() > kMaxSettingsValue) {
      // %3 occurs in both languages, and the one number fills both places.
      return QStringLiteral(
                 "%1: длиннее %3 знаков, файл настроек столько не хранит.\n"
                 "%2: longer than %3 characters, more than the settings file keeps.")
          .arg(russian, english, QString::number(kMaxSettingsValue));
    }
  }
  where = nullptr;
  return {};
}

// Checks every field before the first edit, so a refused value leaves the writer as it was. The
// dialog closes when the header and footer were written; otherwise it stays open with a message.
void MachineDialog::accept() {
  QWidget* where = nullptr;
  QString text = problem(where);
  if (text.isEmpty()) {
    writer_.editPenDownCode(qtsupport::toCp1251(penDownEdit_->text()));
    writer_.editPenUpCode(qtsupport::toCp1251(penUpEdit_->text()));
    // The writer is told about the box just when its state differs from the one it holds.
    if (omitRepeatedBox_->isChecked() != writer_.omitRepeatedPenCode()) {
      writer_.editOmitRepeatedPenCode(omitRepeatedBox_->isChecked());
    }
    const bool written = writer_.editHeader(qtsupport::toCp1251(headerEdit_->toPlainText())) &&
                         writer_.editFooter(qtsupport::toCp1251(footerEdit_->toPlainText()));
    // Emitted whether or not the header and footer were written, because the pen codes have been
    // handed to the writer by then.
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
  // Shared by both failures: a field that was refused and a settings file that could not be
  // written.
  problemLabel_->setText(text);
  problemLabel_->show();
  // After a failed write where is null, as no field is at fault, and the focus stays where it is.
  if (where) where->setFocus();
}

}  // namespace writer
