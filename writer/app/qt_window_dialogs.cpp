/*
 * Puts the writer's questions and messages to the user in Qt message boxes and a file dialog, all
 * owned by owner_. The plain messages go through showMessage, which reduces the answer to whether
 * OK was chosen. The closing question has three answers and so builds its own box, and the font
 * dialog returns a path or nothing.
 */
#include "writer/app/qt_window_dialogs.h"

#include <QAbstractButton>
#include <QFile>
#include <QUrl>

#include "qtsupport/qt_dialogs.h"
#include "qtsupport/qt_text.h"

namespace writer {

bool QtWindowDialogs::confirmNextCanvas(const std::string& text, const std::string& title) {
  return showMessage(text, title, Buttons::OkCancel);
}

// Offers Cancel as well, but both buttons do the same: the answer is dropped.
void QtWindowDialogs::warnFontNotSelected(const std::string& text, const std::string& title) {
  showMessage(text, title, Buttons::OkCancel);
}

void QtWindowDialogs::showFormulaFailure(const std::string& text) {
  showMessage(text, "String-Debug", Buttons::Ok);
}

void QtWindowDialogs::reportProblem(const std::string& text) {
  showMessage(text, "Penscribe", Buttons::Ok);
}

void QtWindowDialogs::showRefusal(const std::string& text, const std::string& title) {
  showMessage(text, title, Buttons::OkCancel);
}

QtWindowDialogs::CloseAnswer QtWindowDialogs::askBeforeClosing(const std::string& text) {
  QMessageBox box(owner_);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QStringLiteral("Penscribe"));
  box.setText(qtsupport::caption(text.c_str()));
  // The buttons must exist before they are renamed, since button() returns null for one that has
  // not been added.
  box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box.button(QMessageBox::Save)->setText(QStringLiteral("Save the G-code lines"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Discard"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
  box.setDefaultButton(QMessageBox::Save);
  // Escape or closing the box counts as Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return CloseAnswer::Save;
    case QMessageBox::Discard:
      return CloseAnswer::Discard;
    // Only an explicit Save or Discard lets go of the window; every other result cancels the
    // closing.
    default:
      return CloseAnswer::Cancel;
  }
}

// The entry ".shom" lists the font files; any typed name, existing or not, is returned. The
// side bar offers the user's fonts and the shipped ones, so a font is picked by its name.
std::optional<std::string> QtWindowDialogs::chooseFontFile(const folders::ProgramFolder& folder) {
  // The folder's path is in file-system bytes; decodeName turns them into Qt's text.
  const QString ownFonts = QFile::decodeName(folder.fontsFolder().c_str());
  QList<QUrl> places{QUrl::fromLocalFile(ownFonts)};
  // Without a shipped fonts folder the side bar gets the user's folder alone.
  if (!folder.shippedFontsFolder().empty()) {
    places.push_back(QUrl::fromLocalFile(QFile::decodeName(folder.shippedFontsFolder().c_str())));
  }
  return qtsupport::chooseFileToOpen(owner_, QStringLiteral("открыть"), ownFonts,
                                     QStringLiteral(".shom (*.shom)"), {}, places);
}

bool QtWindowDialogs::showMessage(const std::string& text, const std::string& title,
                                  Buttons buttons) {
  const QMessageBox::StandardButtons offered =
      buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
  // OK is the default button; any result other than OK, Cancel included, returns false.
  return qtsupport::askInMessageBox(owner_, QString::fromStdString(title),
                                    qtsupport::caption(text.c_str()), offered,
                                    QMessageBox::Ok) == QMessageBox::Ok;
}

}  // namespace writer
