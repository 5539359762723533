#pragma once

#include <QLabel>
#include <QUrl>
#include <filesystem>

#include "core/file_system.h"
#include "folders/program_folder.h"

namespace writer {

// The help link: bold blue text that turns red and underlined under the mouse and blue without
// underline when the mouse leaves (underlined from the start until the first visit). A click
// opens the address with the desktop's handler, without waiting and ignoring any failure.
class HelpLink : public QLabel {
  Q_OBJECT

 public:
  static constexpr QRgb kIdle = qRgb(0, 0, 255);
  static constexpr QRgb kHovered = qRgb(255, 0, 0);

  // Shown in font (which the link underlines as needed).
  HelpLink(const QString& text, const QFont& font, QUrl address, QWidget* parent);

  const QUrl& address() const { return address_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setLook(QRgb colour, bool underlined);

  QUrl address_;
};

// The help page: the address in the setting "help url" of programFolder's pysk.ini when there is
// one, else the page "penscribe-help.html" shipped in executableFolder.
QUrl helpPageAddress(core::FileSystem& files, const folders::ProgramFolder& programFolder,
                     const QString& executableFolder);

}  // namespace writer
