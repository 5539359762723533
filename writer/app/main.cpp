// penscribe: the G-code writer. Without arguments it opens the window; "--home DIR" names the
// folder that plays the program folder (default: the executable's folder); "--batch ..." runs the
// writer without a window.
#include <QApplication>
#include <QDir>
#include <filesystem>
#include <iostream>

#include "core/profile_file.h"
#include "qtsupport/qt_scheduler.h"
#include "writer/app/command_line.h"
#include "writer/app/main_window.h"
#include "writer/app/qt_file_trash.h"
#include "writer/app/qt_window_dialogs.h"

namespace {

// The help page: the address in the setting "help url" when there is one, else the page shipped
// next to the executable.
QUrl helpAddress(const std::filesystem::path& programFolder) {
  const std::string setting =
      core::ProfileFile(programFolder / "pysk.ini").read("params", "help url");
  if (!setting.empty()) return QUrl::fromUserInput(QString::fromStdString(setting));
  return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/penscribe-help.html"));
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string error;
  const auto commandLine =
      writer::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!commandLine) {
    std::cerr << "penscribe: " << error << "\nusage: penscribe [--home DIR] [--batch ...]\n";
    return 2;
  }
  if (commandLine->batch) {
    std::cerr << "penscribe: the batch mode is not part of this build\n";
    return 2;
  }

  QApplication application(argc, argv);
  const std::filesystem::path programFolder = commandLine->home.value_or(writer::asProgramFolder(
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));
  qtsupport::QtScheduler scheduler;
  writer::QtWindowDialogs dialogs;
  writer::QtFileTrash trash;
  writer::MainWindow window(writer::MainWindowEnvironment{scheduler, dialogs, trash, programFolder,
                                                          helpAddress(programFolder)});
  dialogs.setOwner(&window);
  window.show();
  return application.exec();
}
