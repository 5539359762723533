/*
 * Runs the real message box and open-file dialog and answers them as a user would. Since each call
 * blocks until its dialog closes, a callback is armed beforehand; it records what the dialog
 * shows, then clicks, types or rejects. The recorded values are compared once the call has
 * returned.
 */
#include "qtsupport/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "testing/modal_widget.h"
#include "testing/temp_dir.h"

namespace qtsupport {
namespace {

using testing_support::whenModalShown;

TEST(QtDialogsTest, MessageBoxOffersTheAskedButtonsAndReturnsTheClickedOne) {
  using B = QMessageBox;
  struct Case {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton clicked;
  };
  // Where several buttons are offered, both the default and another one are clicked, so returning
  // the default every time would fail.
  for (const Case& c : {Case{B::Ok, B::Ok, B::Ok}, Case{B::Ok | B::Cancel, B::Ok, B::Cancel},
                        Case{B::Ok | B::Cancel, B::Ok, B::Ok},
                        Case{B::Save | B::Discard | B::Cancel, B::Save, B::Discard},
                        Case{B::Save | B::Discard | B::Cancel, B::Save, B::Save}}) {
    QWidget owner;
    // The initial values differ from the expected ones, such as Warning against NoIcon, so a
    // callback that never ran cannot pass for a correct box.
    struct Seen {
      QWidget* parent = nullptr;
      QString title, text;
      QMessageBox::Icon icon = QMessageBox::Warning;
      QMessageBox::StandardButtons buttons;
      QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    } seen;
    whenModalShown([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      // The box must be read before the click, as it is destroyed when askInMessageBox() returns.
      // standardButton() turns the default push button back into its enum value.
      seen = {
          box->parentWidget(), box->windowTitle(),     box->text(),
          box->icon(),         box->standardButtons(), box->standardButton(box->defaultButton())};
      box->button(c.clicked)->click();
    });
    EXPECT_EQ(askInMessageBox(&owner, "Caption", "first\nsecond", c.buttons, c.defaultButton),
              c.clicked);
    EXPECT_EQ(seen.parent, &owner);
    EXPECT_EQ(seen.title, "Caption");
    EXPECT_EQ(seen.text, "first\nsecond");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
  }
}

TEST(QtDialogsTest, EscapeAnswersWithTheCancellingButton) {
  whenModalShown([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  // Ok is the default here, so the answer Cancel can only come from Escape. The box also has no
  // owner in this test.
  EXPECT_EQ(
      askInMessageBox(nullptr, "t", "x", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok),
      QMessageBox::Cancel);
}

TEST(QtDialogsTest, OpenFileDialogReturnsATypedNameThatDoesNotExist) {
  testing_support::TempDir dir;
  const QString folder = QString::fromStdString(dir.path().string());
  // The name has a space and Cyrillic letters, to exercise the encoding of the path. No file of
  // that name is created.
  const QString typed = QString::fromStdString((dir / "новый шрифт.shom").string());
  QWidget owner;
  struct Seen {
    QWidget* parent = nullptr;
    QString title, folder;
    QStringList filters, selected;
    // Both modes start with values other than the expected ones, so they must really be read from
    // the dialog.
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    QFileDialog::FileMode fileMode = QFileDialog::Directory;
  } seen;
  const auto acceptTyped = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The state is taken before the typed name is selected, so that seen.selected still shows the
    // proposed name.
    seen = {dialog->parentWidget(), dialog->windowTitle(),   dialog->directory().absolutePath(),
            dialog->nameFilters(),  dialog->selectedFiles(), dialog->acceptMode(),
            dialog->fileMode()};
    dialog->selectFile(typed);
    // accept() is protected in QFileDialog but public in QDialog; being virtual, the call through
    // the base still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Open button does
  };

  whenModalShown(acceptTyped);
  EXPECT_EQ(chooseFileToOpen(&owner, "открыть", folder, ".shom (*.shom)"),
            QFile::encodeName(typed).toStdString());
  EXPECT_EQ(seen.parent, &owner);
  EXPECT_EQ(seen.title, "открыть");
  EXPECT_EQ(seen.folder, QDir(folder).absolutePath());
  EXPECT_EQ(seen.filters, QStringList{".shom (*.shom)"});
  EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.fileMode, QFileDialog::AnyFile);

  // A proposed name is selected in the folder.
  whenModalShown(acceptTyped);
  // The proposal is only a starting point: the callback replaces it, and the typed path is
  // returned.
  EXPECT_EQ(chooseFileToOpen(&owner, " Save", folder, ".shom (*.shom)", "tiny.shom"),
            QFile::encodeName(typed).toStdString());
  ASSERT_EQ(seen.selected.size(), 1);
  EXPECT_EQ(seen.selected[0], QDir(folder).filePath("tiny.shom"));

  // Rejecting stands for the user's cancel and must give no path at all.
  whenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(chooseFileToOpen(&owner, "открыть", folder, ".shom (*.shom)"), std::nullopt);
}

}  // namespace
}  // namespace qtsupport
