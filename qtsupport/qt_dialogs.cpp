/*
 * Three modal Qt dialogs behind plain functions: each builds its dialog on the stack, blocks in
 * exec() until the user closes it, and returns the answer. The file dialogs turn a cancelled
 * choice into an empty optional.
 */
#include "qtsupport/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>

namespace qtsupport {

QMessageBox::StandardButton askInMessageBox(QWidget* owner, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
  QMessageBox box(owner);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(title);
  box.setText(text);
  box.setStandardButtons(buttons);
  box.setDefaultButton(defaultButton);
  // With standard buttons only, exec() returns the clicked one's value.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<std::string> chooseFileToOpen(QWidget* owner, const QString& title,
                                            const QString& folder, const QString& filter,
                                            const QString& proposedName,
                                            const QList<QUrl>& places) {
  QFileDialog dialog(owner, title, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile is what lets a name through that does not exist yet; ExistingFile would refuse it.
  dialog.setFileMode(QFileDialog::AnyFile);
  // setSidebarUrls() replaces the whole list, so the usual places are put in front of the new
  // ones.
  if (!places.isEmpty()) dialog.setSidebarUrls(dialog.sidebarUrls() + places);
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // encodeName() gives the bytes the file system uses for the name, which matters for names
  // outside ASCII.
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

std::optional<std::string> chooseFileToSave(QWidget* owner, const QString& title,
                                            const QString& folder, const QString& filter,
                                            const QString& proposedName) {
  QFileDialog dialog(owner, title, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The caller asks about an existing file; without this option the user would be asked twice.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The label is a fixed literal, so it does not pass through translation.
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Save"));
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace qtsupport
