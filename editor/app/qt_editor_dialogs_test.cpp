/*
 * Drives real Qt dialogs from code. Each test first gives whenModalShown a function that inspects
 * the modal widget and then clicks, accepts or rejects it, and after that makes the call under
 * test. This order matters, because the call does not return until the dialog is closed. What the
 * function sees is copied into local variables, so that the expectations can be checked once the
 * call is back.
 */
#include "editor/app/qt_editor_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>

#include "testing/modal_widget.h"
#include "testing/temp_dir.h"

namespace editor {
namespace {

using testing_support::whenModalShown;

TEST(QtEditorDialogsTest, MessageBoxHasNoIconAndTheAskedButtons) {
  QWidget owner;
  QtEditorDialogs dialogs;
  dialogs.setOwner(&owner);
  QString title, text;
  // Starts as an icon the box must not have, so the NoIcon check below cannot pass unless the
  // function has read the box.
  QMessageBox::Icon icon = QMessageBox::Warning;
  QMessageBox::StandardButtons buttons;
  whenModalShown([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // ASSERT_NE returns from the lambda alone, and it compiles there because the lambda returns
    // void.
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    // Comes last because the click closes the box and lets showMessage return with this button's
    // answer.
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(dialogs.showMessage("Сохранить изменения?\r\nSave changes?", "", Buttons::OkCancel),
            Answer::Cancel);
  EXPECT_EQ(title, " ");  // Qt would show the program's name for an empty title
  EXPECT_EQ(text, "Сохранить изменения?\nSave changes?");
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);

  whenModalShown([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  // A title that is not empty passes through unchanged, even a "0"; only the empty one is replaced
  // by a space.
  EXPECT_EQ(dialogs.showMessage("x", "0", Buttons::Ok), Answer::Ok);
  EXPECT_EQ(title, "0");
  EXPECT_EQ(buttons, QMessageBox::Ok);

  // Each button of a choice of three gives its answer.
  const QMessageBox::StandardButtons saveDiscardCancel =
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  const QMessageBox::StandardButtons yesNoCancel =
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  // One row for each click: the set asked for, the Qt buttons it must show, the button pressed and
  // the answer expected. The pressed button has to belong to the shown set, since the box is
  // searched for it.
  const struct {
    Buttons choice;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton clicked;
    Answer answer;
  } cases[] = {
      {Buttons::SaveDiscardCancel, saveDiscardCancel, QMessageBox::Save, Answer::Save},
      {Buttons::SaveDiscardCancel, saveDiscardCancel, QMessageBox::Discard, Answer::Discard},
      {Buttons::SaveDiscardCancel, saveDiscardCancel, QMessageBox::Cancel, Answer::Cancel},
      {Buttons::YesNoCancel, yesNoCancel, QMessageBox::Yes, Answer::Yes},
      {Buttons::YesNoCancel, yesNoCancel, QMessageBox::No, Answer::No},
      {Buttons::YesNoCancel, yesNoCancel, QMessageBox::Cancel, Answer::Cancel},
  };
  for (const auto& c : cases) {
    // The lambda refers to c and buttons, both of which are still alive when showMessage returns
    // in the same pass.
    whenModalShown([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      buttons = box->standardButtons();
      box->button(c.clicked)->click();
    });
    EXPECT_EQ(dialogs.showMessage("x", "", c.choice), c.answer);
    EXPECT_EQ(buttons, c.shown);
  }
}

// The typed file is never created, so both dialogs must return a name that has nothing behind it
// on disk. The same function serves the open and the save dialog and refills seen each time.
TEST(QtEditorDialogsTest, FileDialogsAcceptATypedNameThatDoesNotExist) {
  testing_support::TempDir dir;
  const QString typed = QString::fromStdString((dir / "new font.shom").string());
  QWidget owner;
  QtEditorDialogs dialogs;
  dialogs.setOwner(&owner);
  struct Seen {
    QString title;
    QStringList filters;
    QStringList selected;
    // This value and the next are the opposite of what the save dialog is expected to show.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool asksBeforeReplacing = true;
    QString acceptLabel;
  } seen;
  const auto acceptTyped = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // Read before selectFile, which changes the selection; the save check needs the name that the
    // dialog proposed by itself.
    seen = {dialog->windowTitle(),
            dialog->nameFilters(),
            dialog->selectedFiles(),
            dialog->acceptMode(),
            !dialog->testOption(QFileDialog::DontConfirmOverwrite),
            dialog->labelText(QFileDialog::Accept)};
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    dialog->selectFile(typed);
    // QFileDialog::accept is protected, so the call goes through the public QDialog::accept and
    // reaches the override as a virtual call.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Open button does
  };

  whenModalShown(acceptTyped);
  EXPECT_EQ(dialogs.chooseFontToOpen(), typed.toStdString());
  EXPECT_EQ(seen.title, "открыть");
  EXPECT_EQ(seen.filters, QStringList{".shom (*.shom)"});
  EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);

  // The save dialog proposes the font's own name in its own folder; the editor asks before it
  // replaces another file, so the dialog does not.
  whenModalShown(acceptTyped);
  EXPECT_EQ(dialogs.chooseFontToSave((dir / "tiny.shom").string()), typed.toStdString());
  EXPECT_EQ(seen.title, " Save");
  EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
  EXPECT_FALSE(seen.asksBeforeReplacing);
  EXPECT_EQ(seen.acceptLabel, "Save");
  // An assertion rather than an expectation, since the next line reads element 0.
  ASSERT_EQ(seen.selected.size(), 1);
  EXPECT_EQ(seen.selected[0], QString::fromStdString((dir / "tiny.shom").string()));

  // A rejected dialog must give no path at all, even though a name was proposed.
  whenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.chooseFontToSave("font.shom"), std::nullopt);
}

// The open dialog starts in the user's fonts; the shipped ones are a button's click away.
TEST(QtEditorDialogsTest, OpenDialogStartsInTheUsersFontsAndReachesTheShippedOnes) {
  // Two separate folders, so the place where the dialog starts cannot be mistaken for the one the
  // button leads to.
  testing_support::TempDir own;
  testing_support::TempDir shipped;
  const std::string font = (shipped / "script.shom").string();
  { std::ofstream(font) << "G1 Z0|\r\n"; }
  QWidget owner;
  QtEditorDialogs dialogs;
  dialogs.setOwner(&owner);
  dialogs.setFontFolders({own.path(), shipped.path()});
  QString startedIn;
  whenModalShown([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // Taken before the click, which moves the dialog to the other folder.
    startedIn = dialog->directory().absolutePath();
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("shippedFontsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Шрифты программы / Shipped fonts");
    button->click();
    // The name has no folder, so the returned path equals the shipped font's only if the click has
    // changed the directory.
    dialog->selectFile(QStringLiteral("script.shom"));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(dialogs.chooseFontToOpen(), font);
  EXPECT_EQ(startedIn, QString::fromStdString(own.path().string()));
}

}  // namespace
}  // namespace editor
