// penscribe: the G-code writer. Without arguments it opens the window; "--home DIR" names the
// folder that plays the program folder (default: the executable's folder); "--batch ...",
// "--help" and "--version" run the writer without a window.
#include <QApplication>
#include <QFile>
#include <filesystem>
#include <iostream>

#include "writer/app/command_line.h"
#include "writer/app/help_link.h"
#include "writer/app/main_window.h"
#include "writer/app/pacing_scheduler.h"
#include "writer/app/qt_file_trash.h"
#include "writer/app/qt_window_dialogs.h"
#include "writer/batch/batch_run.h"

namespace {

std::filesystem::path programFolder(const writer::CommandLine& commandLine) {
  return commandLine.home.value_or(writer::asProgramFolder(
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));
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
  writer::QtFileTrash trash;
  if (commandLine->batch) {
    const QCoreApplication application(argc, argv);
    return writer::runBatch(arguments, programFolder(*commandLine), trash,
                            writer::BatchStreams{std::cin, std::cout, std::cerr});
  }

  QApplication application(argc, argv);
  const std::filesystem::path folder = programFolder(*commandLine);
  writer::PacingScheduler scheduler;
  writer::QtWindowDialogs dialogs;
  writer::MainWindow window(writer::MainWindowEnvironment{
      scheduler, dialogs, trash, folder,
      writer::helpPageAddress(folder, QCoreApplication::applicationDirPath())});
  dialogs.setOwner(&window);
  window.show();
  return application.exec();
}
