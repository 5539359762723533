#include "editor/app/qt_editor_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "testing/temp_dir.h"

namespace editor {
namespace {

// Runs inspect on the modal widget as soon as it is shown; inspect must close it.
void whenModalShown(std::function<void(QWidget*)> inspect) {
  QTimer::singleShot(0, [inspect = std::move(inspect)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    inspect(modal);
  });
}

TEST(QtEditorDialogsTest, MessageBoxHasNoIconAndTheAskedButtons) {
  QWidget owner;
  QtEditorDialogs dialogs;
  dialogs.setOwner(&owner);
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::Warning;
  QMessageBox::StandardButtons buttons;
  whenModalShown([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(dialogs.showMessage("Сохранить изменения?\r\nSave changes?", "", Buttons::OkCancel),
            Answer::Cancel);
  EXPECT_EQ(title, "");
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
  EXPECT_EQ(dialogs.showMessage("x", "0", Buttons::Ok), Answer::Ok);
  EXPECT_EQ(title, "0");
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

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
  } seen;
  const auto acceptTyped = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->selectedFiles()};
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    dialog->selectFile(typed);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Open button does
  };

  whenModalShown(acceptTyped);
  EXPECT_EQ(dialogs.chooseFontToOpen(), typed.toStdString());
  EXPECT_EQ(seen.title, "открыть");
  EXPECT_EQ(seen.filters, QStringList{".shom (*.shom)"});

  whenModalShown(acceptTyped);
  EXPECT_EQ(dialogs.chooseFontToSave(), typed.toStdString());
  EXPECT_EQ(seen.title, " Save");
  ASSERT_EQ(seen.selected.size(), 1);
  EXPECT_TRUE(seen.selected[0].endsWith("/.shom"));

  whenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.chooseFontToSave(), std::nullopt);
}

}  // namespace
}  // namespace editor
