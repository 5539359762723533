#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>
#include <string>

namespace qtsupport {

// A modal message box without icon over owner, offering buttons with defaultButton under Enter.
// The button that closed it (Escape and the close box give the cancelling button).
QMessageBox::StandardButton askInMessageBox(QWidget* owner, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

// A modal open-file dialog over owner that accepts any typed name, existing or not, starting in
// folder with the single filter and proposedName selected when given, and places (folders) in
// its side bar after the usual ones. The chosen path in the file system's encoding, or nothing
// when the user cancels.
std::optional<std::string> chooseFileToOpen(QWidget* owner, const QString& title,
                                            const QString& folder, const QString& filter,
                                            const QString& proposedName = {},
                                            const QList<QUrl>& places = {});

// A modal save dialog over owner, with a name field and a "Save" button, starting in folder with
// the single filter and proposedName in the name field. It does not ask about an existing file:
// the caller does. The chosen path in the file system's encoding, or nothing when cancelled.
std::optional<std::string> chooseFileToSave(QWidget* owner, const QString& title,
                                            const QString& folder, const QString& filter,
                                            const QString& proposedName);

}  // namespace qtsupport
