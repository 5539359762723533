#include "writer/app/qt_window_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "qtsupport/qt_text.h"

namespace writer {

bool QtWindowDialogs::confirmNextCanvas(const std::string& text, const std::string& title) {
  return showMessage(text, title, Buttons::OkCancel);
}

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

// The entry ".shom" lists the font files; any typed name, existing or not, is returned.
std::optional<std::string> QtWindowDialogs::chooseFontFile() {
  QFileDialog dialog(owner_, QStringLiteral("открыть"), QStringLiteral("."),
                     QStringLiteral(".shom (*.shom)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

bool QtWindowDialogs::showMessage(const std::string& text, const std::string& title,
                                  Buttons buttons) {
  QMessageBox box(owner_);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(qtsupport::caption(text.c_str()));
  box.setStandardButtons(buttons == Buttons::Ok ? QMessageBox::Ok
                                                : QMessageBox::Ok | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

}  // namespace writer
