/*
 * Fills the page settings form from the writer and, on OK, turns the widgets back into setting
 * texts. The constructor builds the form once, so a dialog that stays open keeps what was typed.
 * accept first asks the writer whether the page leaves room, then hands the texts over, and closes
 * when the settings file was written too. A refusal or a failed write ends in the same red label,
 * and the dialog stays open.
 */
#include "writer/app/page_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "qtsupport/qt_text.h"
#include "writer/app/fitting_interval_row.h"
#include "writer/engine/writer.h"

namespace writer {
namespace {

// The setting text is held in code page 1251, so it is converted on the way in here and back again
// in accept. The object name is what the tests look the field up by.
QLineEdit* distanceEdit(const std::string& text, const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(qtsupport::fromCp1251(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(QStringLiteral("0"));
  return edit;
}

}  // namespace

PageDialog::PageDialog(Writer& writer, QWidget* parent) : QDialog(parent), writer_(writer) {
  setObjectName(QStringLiteral("pageDialog"));
  setWindowTitle(QStringLiteral("Страница / Page"));
  const layout::PageTexts& texts = writer.pageTexts();
  // Both forms are needed: the margins and indent show the raw text, so a field comes back as it
  // was written, while the boxes need the parsed values.
  const layout::PageValues values = layout::PageValues::of(texts);

  wrapBox_ = new QCheckBox(this);
  wrapBox_->setObjectName(QStringLiteral("wrapBox"));
  wrapBox_->setChecked(values.wrap);
  leftEdit_ = distanceEdit(texts.left, "leftEdit", this);
  topEdit_ = distanceEdit(texts.top, "topEdit", this);
  alignmentBox_ = new QComboBox(this);
  alignmentBox_->setObjectName(QStringLiteral("alignmentBox"));
  alignmentBox_->addItems({QStringLiteral("влево / left"), QStringLiteral("по центру / centre"),
                           QStringLiteral("вправо / right")});
  // The enumerator is used as the row number, so the rows must keep its order: 0 left, 1 centre, 2
  // right.
  alignmentBox_->setCurrentIndex(static_cast<int>(values.alignment));
  indentEdit_ = distanceEdit(texts.indent, "indentEdit", this);
  freshCanvasBox_ = new QCheckBox(this);
  freshCanvasBox_->setObjectName(QStringLiteral("freshCanvasBox"));
  freshCanvasBox_->setChecked(values.freshCanvas);

  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(QStringLiteral("problemLabel"));
  problemLabel_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  problemLabel_->setWordWrap(true);
  problemLabel_->hide();

  // This row acts on the writer by its own button, without waiting for OK, so Cancel does not take
  // its change back.
  auto* fitting = new FittingIntervalRow(writer, this);
  fitting->showFor(readHandChoice(writer.handTexts()).amounts);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Перенос слов / Word wrap"), wrapBox_);
  form->addRow(QStringLiteral("Поле слева / Left margin"), leftEdit_);
  form->addRow(QStringLiteral("Поле сверху / Top margin"), topEdit_);
  form->addRow(QStringLiteral("Выравнивание / Alignment"), alignmentBox_);
  form->addRow(QStringLiteral("Отступ абзаца / Paragraph indent"), indentEdit_);
  form->addRow(QStringLiteral("Каждый текст на новом холсте / Each text on a fresh canvas"),
               freshCanvasBox_);
  auto* note =
      new QLabel(QStringLiteral("Поля и отступ — в единицах холста; пустое поле — 0.\n"
                                "Margins and indent are in canvas units; an empty field is 0."),
                 this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(fitting);
  layout->addWidget(problemLabel_);
  layout->addWidget(buttons);
  setMinimumWidth(520);

  connect(buttons, &QDialogButtonBox::accepted, this, &PageDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PageDialog::reject);
}

void PageDialog::accept() {
  layout::PageTexts texts;
  texts.wrap = wrapBox_->isChecked() ? "1" : "";
  texts.left = qtsupport::toCp1251(leftEdit_->text());
  texts.top = qtsupport::toCp1251(topEdit_->text());
  const int alignment = alignmentBox_->currentIndex();
  // The default is stored as an empty text: row 0 gives "", row 1 gives "1", row 2 gives "2". No
  // selection, -1, also gives "".
  texts.alignment = alignment > 0 ? std::to_string(alignment) : "";
  texts.indent = qtsupport::toCp1251(indentEdit_->text());
  texts.freshCanvas = freshCanvasBox_->isChecked() ? "1" : "";
  // The writer's messages are UTF-8 with CR LF breaks.
  QString text = qtsupport::caption(writer_.whyPageLeavesNoRoom(texts).c_str());
  if (text.isEmpty()) {
    const bool written = writer_.editPage(texts);
    // Emitted before the write's result is looked at, because the writer holds the new page even
    // when the file could not be written.
    emit applied();
    if (written) {
      QDialog::accept();
      return;
    }
    text = QStringLiteral(
        "Не удалось записать файл настроек pysk.ini; страница действует до выхода.\n"
        "Could not write the settings file pysk.ini; the page holds until the program ends.");
  }
  problemLabel_->setText(text);
  problemLabel_->show();
  // The field the message names first takes the focus.
  for (QLineEdit* edit : {leftEdit_, topEdit_, indentEdit_}) {
    // The equals sign keeps the keys apart: "pole=" is not found in "pole-verh=390". The message
    // about the settings file has none of these keys, so it leaves the focus alone.
    const char* key = edit == leftEdit_ ? "pole=" : edit == topEdit_ ? "pole-verh=" : "abzac=";
    if (text.contains(QString::fromLatin1(key))) {
      edit->setFocus();
      break;
    }
  }
}

}  // namespace writer
