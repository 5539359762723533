// penscribe: the G-code writer. Without arguments it opens the window; "--home DIR" names the
// folder that plays the program folder (default: the executable's folder when it holds its own
// pysk.ini, else ~/Penscribe/); "--batch ...", "--help" and "--version" run the writer without a
// window.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/disk_file_system.h"
#include "desktop/program_icon.h"
#include "writer/app/command_line.h"
#include "writer/app/help_link.h"
#include "writer/app/main_window.h"
#include "writer/app/pacing_scheduler.h"
#include "writer/app/qt_window_dialogs.h"
#include "writer/batch/batch_run.h"
#include "writer/engine/program_folders.h"

namespace {

// The folders of this run: --home, the executable's own folder, or the user's folder.
std::optional<writer::ProgramFolders> chooseFolders(core::FileSystem& files,
                                                    const writer::CommandLine& commandLine,
                                                    std::string& error) {
  const char* userHome = std::getenv("HOME");
  return writer::chooseProgramFolders(
      files,
      {QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(), commandLine.home,
       userHome ? userHome : ""},
      error);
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

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto commandLine = writer::parseCommandLine(arguments, error);
  if (!commandLine) {
    std::cerr << "penscribe: " << error << "\n" << writer::batchUsage();
    return 2;
  }
  if (commandLine->batch) {
    // Many files in a row are flushed together, with one sync instead of one per file.
    core::DiskFileSystem disk(core::DiskFileSystem::Flushing::Together);
    const QCoreApplication application(argc, argv);
    writer::BatchStreams streams{std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    if (commandLine->aboutOnly) return writer::runBatch(arguments, {}, disk, streams);
    const auto folders = chooseFolders(disk, *commandLine, error);
    if (!folders) {
      std::cerr << "penscribe: " << writer::forTerminal(error) << "\n";
      return 1;
    }
    return writer::runBatch(arguments, folders->program, disk, streams, folders->shared);
  }

  core::DiskFileSystem disk;
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop::kPenscribeId));
  const auto folders = chooseFolders(disk, *commandLine, error);
  if (!folders) return refuseToStart(error);
  writer::PacingScheduler scheduler;
  writer::QtWindowDialogs dialogs;
  writer::MainWindow window(writer::MainWindowEnvironment{
      scheduler, dialogs, disk, writer::ProgramFolder(folders->program, folders->shared),
      writer::helpPageAddress(disk, writer::ProgramFolder(folders->program),
                              QFile::decodeName(folders->shared.c_str()))});
  dialogs.setOwner(&window);
  window.show();
  return application.exec();
}
