#include "editor/app/qt_editor_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace editor {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::StandardButtons standardButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return QMessageBox::Ok;
    case Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::SaveDiscardCancel:
      return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

Answer answerOf(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    default:
      return Answer::Cancel;
  }
}

}  // namespace

Answer QtEditorDialogs::showMessage(std::string_view text, std::string_view title,
                                    Buttons buttons) {
  QMessageBox box(owner_);
  box.setIcon(QMessageBox::NoIcon);
  // Qt shows the program's name for an empty title; a single space shows as nothing.
  box.setWindowTitle(title.empty() ? QStringLiteral(" ") : fromUtf8(title));
  box.setText(fromUtf8(text).replace("\r\n", "\n"));
  box.setStandardButtons(standardButtons(buttons));
  box.setDefaultButton(buttons == Buttons::SaveDiscardCancel ? QMessageBox::Save : QMessageBox::Ok);
  return answerOf(box.exec());
}

std::optional<std::string> QtEditorDialogs::chooseFontToOpen() {
  return choosePath("открыть", QStringLiteral("."), QString());
}

std::optional<std::string> QtEditorDialogs::chooseFontToSave(const std::string& proposedPath) {
  const QFileInfo proposed(QFile::decodeName(QByteArray::fromStdString(proposedPath)));
  const QString folder = proposed.path().isEmpty() ? QStringLiteral(".") : proposed.path();
  return choosePath(" Save", folder, proposed.fileName());
}

// Both are open-file dialogs that accept any typed name, existing or not; the editor itself
// asks before it replaces a font with an empty one.
std::optional<std::string> QtEditorDialogs::choosePath(const char* title, const QString& folder,
                                                       const QString& proposedName) {
  QFileDialog dialog(owner_, QString::fromUtf8(title), folder, QStringLiteral(".shom (*.shom)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace editor
