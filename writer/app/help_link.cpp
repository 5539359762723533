#include "writer/app/help_link.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace writer {

HelpLink::HelpLink(const QString& text, const QFont& font, QUrl address, QWidget* parent)
    : QLabel(text, parent), address_(std::move(address)) {
  setFont(font);
  setCursor(Qt::PointingHandCursor);
  setLook(kIdle, true);
}

void HelpLink::enterEvent(QEnterEvent* event) {
  setLook(kHovered, true);
  QLabel::enterEvent(event);
}

void HelpLink::leaveEvent(QEvent* event) {
  setLook(kIdle, false);
  QLabel::leaveEvent(event);
}

void HelpLink::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    QDesktopServices::openUrl(address_);
  QLabel::mouseReleaseEvent(event);
}

void HelpLink::setLook(QRgb colour, bool underlined) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(colour));
  setPalette(colours);
  QFont look = font();
  look.setUnderline(underlined);
  setFont(look);
}

}  // namespace writer
