// penscribe-window: the writer's window, started by the penscribe launcher with the launcher's
// arguments ("--home DIR" at most) and its folder in the environment; it can also be started
// directly. The folder that plays the program folder is DIR of "--home", else the launcher's
// folder when it holds its own pysk.ini, else ~/Penscribe/.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/disk_file_system.h"
#include "core/read_only_file_system.h"
#include "desktop/program_icon.h"
#include "folders/program_folders.h"
#include "writer/app/help_link.h"
#include "writer/app/main_window.h"
#include "writer/app/pacing_scheduler.h"
#include "writer/app/qt_window_dialogs.h"
#include "writer/batch/batch_run.h"
#include "writer/engine/command_line.h"
#include "writer/launcher/window_program.h"

namespace {

// The folders of this run: --home, the launcher's folder, or the user's folder.
std::optional<folders::ProgramFolders> chooseFolders(core::FileSystem& files,
                                                     const writer::CommandLine& commandLine,
                                                     const std::filesystem::path& launcherFolder,
                                                     std::string& error) {
  const char* userHome = std::getenv("HOME");
  return folders::chooseProgramFolders(
      files, {launcherFolder, commandLine.home, userHome ? userHome : ""}, error);
}

// The window's message when the program has no folder to work in; it is also printed.
int refuseToStart(const std::string& message) {
  const std::string text = writer::forTerminal(message);
  std::cerr << "penscribe: " << text << "\n";
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Penscribe"), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
  return 1;
}

// Another program holds the program folder: the user opens this window read-only or quits. The
// reason the window writes nothing, or nothing when the user quits.
std::optional<std::string> openReadOnlyOrQuit(const std::filesystem::path& folder,
                                              const std::string& holder) {
  const QString shown = QFile::decodeName(folder.c_str());
  const QString who = QString::fromStdString(holder);
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Penscribe"),
                  QStringLiteral("В папке %1 уже пишет другой Penscribe: %2.\nAnother Penscribe "
                                 "writes in %1: %2.\n\nOpen this window read-only (it writes "
                                 "nothing), or quit?")
                      .arg(shown, who));
  QPushButton* readOnly =
      box.addButton(QStringLiteral("Только чтение / Open read-only"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Выход / Quit"), QMessageBox::RejectRole);
  box.exec();
  if (box.clickedButton() != readOnly) return std::nullopt;
  return "another Penscribe writes in " + folder.string() + ": " + holder;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::filesystem::path launcherFolder =
      writer::launcherFolderOfWindow(argc > 0 ? argv[0] : "");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto commandLine = writer::parseCommandLine(arguments, error);
  // penscribe has checked its arguments before; this is for a window program started by hand.
  if (commandLine && commandLine->batch) error = "--batch, --help and --version are for penscribe";
  if (!commandLine || commandLine->batch) {
    std::cerr << "penscribe-window: " << error << "\n";
    return 2;
  }

  core::DiskFileSystem disk;
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop::kPenscribeId));
  const auto folders = chooseFolders(disk, *commandLine, launcherFolder, error);
  if (!folders) return refuseToStart(error);
  // One writer at a time in a program folder; the hold lasts as long as this process.
  const core::FolderClaim claim = disk.claimFolder(folders->program, "the Penscribe window");
  std::string readOnlyBecause;
  if (!claim.hold) {
    const auto reason = openReadOnlyOrQuit(folders->program, claim.holder);
    if (!reason) return 0;
    readOnlyBecause = *reason;
  }
  core::ReadOnlyFileSystem readOnly(disk, readOnlyBecause);
  core::FileSystem& files =
      readOnlyBecause.empty() ? static_cast<core::FileSystem&>(disk) : readOnly;
  writer::PacingScheduler scheduler;
  writer::QtWindowDialogs dialogs;
  writer::MainWindow window(writer::MainWindowEnvironment{
      scheduler, dialogs, files, folders::ProgramFolder(folders->program, folders->shared),
      writer::helpPageAddress(disk, folders::ProgramFolder(folders->program),
                              QFile::decodeName(folders->shared.c_str())),
      readOnlyBecause});
  dialogs.setOwner(&window);
  window.show();
  return application.exec();
}
