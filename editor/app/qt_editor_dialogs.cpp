/*
 * Shows the editor's message boxes and font file dialogs with Qt and hands the user's choice back
 * in the engine's own types. Texts arrive as UTF-8 and paths in the file system's encoding, so
 * each kind has its own conversion to QString, and the path chosen for opening is encoded back on
 * the way out. A button set is mapped to Qt's buttons before a box opens, and the clicked button
 * is mapped to an Answer afterwards.
 */
#include "editor/app/qt_editor_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QUrl>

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
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // Reached only by a value outside the four enumerators; without a default label the compiler can
  // warn when Buttons gains a new one.
  return QMessageBox::Ok;
}

// The result must be one of the buttons standardButtons gives for the same value; Ok and OkCancel
// share the default branch.
QMessageBox::StandardButton defaultButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::SaveDiscardCancel:
      return QMessageBox::Save;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes;
    default:
      return QMessageBox::Ok;
  }
}

// Cancel and any button not listed become Answer::Cancel, so a caller that waits for a positive
// answer treats them as a refusal.
Answer answerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

QString pathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

}  // namespace

Answer QtEditorDialogs::showMessage(std::string_view text, std::string_view title,
                                    Buttons buttons) {
  // Qt shows the program's name for an empty title; a single space shows as nothing.
  return answerOf(qtsupport::askInMessageBox(
      owner_, title.empty() ? QStringLiteral(" ") : fromUtf8(title),
      fromUtf8(text).replace("\r\n", "\n"), standardButtons(buttons), defaultButton(buttons)));
}

// An open-file dialog that accepts any typed name, existing or not, starting in the user's font
// folder, with the shipped fonts in its side bar and behind a button of their own.
std::optional<std::string> QtEditorDialogs::chooseFontToOpen() {
  QFileDialog dialog(owner_, QStringLiteral("открыть"), pathText(folders_.start),
                     QStringLiteral(".shom (*.shom)"));
  // The side bar and the button added below need Qt's own dialog; a native one has no widget
  // layout to extend.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (folders_.shipped) {
    const QString shipped = pathText(*folders_.shipped);
    // setSidebarUrls replaces the whole list, so the new places are appended to those Qt already
    // offers.
    QList<QUrl> places = dialog.sidebarUrls();
    places.append(QUrl::fromLocalFile(pathText(folders_.start)));
    places.append(QUrl::fromLocalFile(shipped));
    dialog.setSidebarUrls(places);
    auto* button = new QPushButton(QStringLiteral("Шрифты программы / Shipped fonts"), &dialog);
    button->setObjectName(QStringLiteral("shippedFontsButton"));
    // The lambda copies shipped, whose scope ends before exec runs; the dialog outlives its child
    // button, so a reference will do.
    QObject::connect(button, &QPushButton::clicked, &dialog,
                     [&dialog, shipped] { dialog.setDirectory(shipped); });
    // Row rowCount() is one past the last, so the button gets a new row of its own across the full
    // width.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(button, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

std::optional<std::string> QtEditorDialogs::chooseFontToSave(const std::string& proposedPath) {
  const QFileInfo proposed(QFile::decodeName(QByteArray::fromStdString(proposedPath)));
  // For "/fonts/a.shom" the dialog opens "/fonts" and proposes "a.shom"; an empty folder falls
  // back to the current one.
  const QString folder = proposed.path().isEmpty() ? QStringLiteral(".") : proposed.path();
  return qtsupport::chooseFileToSave(owner_, QStringLiteral(" Save"), folder,
                                     QStringLiteral(".shom (*.shom)"), proposed.fileName());
}

}  // namespace editor
