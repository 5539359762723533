/*
 * Shows a label that acts as a link and works out which help page it should open. The mouse
 * handlers restyle the label through setLook() and then pass the event on to QLabel.
 */
#include "writer/app/help_link.h"

#include <QDesktopServices>
#include <QMouseEvent>

#include "core/profile_file.h"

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
  // Letting go outside the label opens nothing, so a press can be cancelled by dragging away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    QDesktopServices::openUrl(address_);
  QLabel::mouseReleaseEvent(event);
}

// Changes copies of the palette and font, so their other attributes survive.
void HelpLink::setLook(QRgb colour, bool underlined) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(colour));
  setPalette(colours);
  QFont look = font();
  look.setUnderline(underlined);
  setFont(look);
}

QUrl helpPageAddress(core::FileSystem& files, const folders::ProgramFolder& programFolder,
                     const QString& executableFolder) {
  const std::string setting =
      core::ProfileFile(files, programFolder.settingsFile()).read("params", "help url");
  // fromUserInput() also accepts an address typed without its scheme.
  if (!setting.empty()) return QUrl::fromUserInput(QString::fromStdString(setting));
  return QUrl::fromLocalFile(executableFolder + QStringLiteral("/penscribe-help.html"));
}

}  // namespace writer
