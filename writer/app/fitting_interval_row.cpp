/*
 * Shows the line interval that suits the font next to the one now set, and lets the user adopt it.
 * showFor asks the Writer for the value and keeps it in fitting_, which the button's click handler
 * later passes back to the Writer.
 */
#include "writer/app/fitting_interval_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/number_text.h"
#include "qtsupport/qt_text.h"
#include "writer/engine/writer.h"

namespace writer {

FittingIntervalRow::FittingIntervalRow(Writer& writer, QWidget* parent)
    : QWidget(parent), writer_(writer) {
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("fittingIntervalLabel"));
  label_->setWordWrap(true);
  button_ = new QPushButton(QStringLiteral("Установить / Set"), this);
  button_->setObjectName(QStringLiteral("fittingIntervalButton"));
  button_->setToolTip(
      QStringLiteral("Межстрочный интервал, при котором строки не касаются друг друга / The line "
                     "interval at which the lines do not touch"));
  button_->setMinimumWidth(button_->sizeHint().width());  // the label wraps, the button does not
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label_, 1);
  row->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [this] {
    // Uses the value from the latest showFor, so what is set is what the label offers.
    writer_.setLineInterval(fitting_);
    button_->setEnabled(false);
  });
}

void FittingIntervalRow::showFor(const hand::HandAmounts& amounts) {
  fitting_ = writer_.fittingLineInterval(amounts);
  const QString set =
      qtsupport::fromCp1251(writer_.settingText(layout::SettingField::LineInterval));
  const QString fitting = QString::fromStdString(core::formatReal(fitting_));
  // The two-argument arg() fills both places of each marker in one go.
  label_->setText(
      QStringLiteral("Межстрочный интервал по шрифту: %1 (сейчас %2)\nLine interval for the "
                     "font: %1 (now %2)")
          .arg(fitting, set));
  // Texts are compared, so a difference too small to show does not enable the button; nor does an
  // interval of 0 or less.
  button_->setEnabled(fitting_ > 0 && fitting != set);
}

}  // namespace writer
