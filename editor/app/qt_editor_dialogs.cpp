#include "editor/app/qt_editor_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace editor {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Answer QtEditorDialogs::showMessage(std::string_view text, std::string_view title,
                                    Buttons buttons) {
  QMessageBox box(owner_);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(fromUtf8(title));
  box.setText(fromUtf8(text).replace("\r\n", "\n"));
  box.setStandardButtons(buttons == Buttons::Ok ? QMessageBox::Ok
                                                : QMessageBox::Ok | QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<std::string> QtEditorDialogs::chooseFontToOpen() { return choosePath("открыть", ""); }

std::optional<std::string> QtEditorDialogs::chooseFontToSave() {
  return choosePath(" Save", ".shom");
}

// Both are open-file dialogs that accept any typed name, existing or not, without asking
// before an existing file is overwritten.
std::optional<std::string> QtEditorDialogs::choosePath(const char* title,
                                                       const char* proposedName) {
  QFileDialog dialog(owner_, QString::fromUtf8(title), QStringLiteral("."),
                     QStringLiteral(".shom (*.shom)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (*proposedName != '\0') dialog.selectFile(QString::fromUtf8(proposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace editor
