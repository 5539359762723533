#include "editor/app/qt_editor_dialogs.h"

#include <QFile>
#include <QFileInfo>

#include "qtsupport/qt_dialogs.h"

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

Answer answerOf(QMessageBox::StandardButton button) {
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
  // Qt shows the program's name for an empty title; a single space shows as nothing.
  return answerOf(qtsupport::askInMessageBox(
      owner_, title.empty() ? QStringLiteral(" ") : fromUtf8(title),
      fromUtf8(text).replace("\r\n", "\n"), standardButtons(buttons),
      buttons == Buttons::SaveDiscardCancel ? QMessageBox::Save : QMessageBox::Ok));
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
  return qtsupport::chooseFileToOpen(owner_, QString::fromUtf8(title), folder,
                                     QStringLiteral(".shom (*.shom)"), proposedName);
}

}  // namespace editor
