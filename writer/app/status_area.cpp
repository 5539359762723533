/*
 * Builds a strip of labels that fill up from the left: the constructor closes the row with a
 * stretch, and later fields go in before it.
 */
#include "writer/app/status_area.h"

#include <QHBoxLayout>
#include <QLabel>

namespace writer {

StatusArea::StatusArea(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("statusArea"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setGeometry(kGeometry);
  auto* fields = new QHBoxLayout(this);
  fields->setContentsMargins(6, 0, 6, 0);
  fields->setSpacing(24);
  fields->addStretch();
}

QLabel* StatusArea::addField(const char* objectName) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(objectName));
  auto* fields = static_cast<QHBoxLayout*>(layout());
  // The first field goes in at 0, the second at 1.
  fields->insertWidget(fields->count() - 1, label);  // before the closing stretch
  return label;
}

}  // namespace writer
