// strokesmith: the stroke font editor. "strokesmith [FONT.shom]" opens the window (with that
// font); "--help" and "--version" answer without a display, before any Qt object exists.
#include <QApplication>
#include <QDir>
#include <iostream>

#include "core/disk_file_system.h"
#include "desktop/program_icon.h"
#include "editor/app/main_window.h"
#include "editor/app/qt_editor_dialogs.h"
#include "editor/engine/command_line.h"
#include "qtsupport/qt_scheduler.h"

int main(int argc, char* argv[]) {
  std::string error;
  const auto commandLine =
      editor::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!commandLine) {
    std::cerr << "strokesmith: " << error << "\n" << editor::usage();
    return 2;
  }
  switch (commandLine->action) {
    case editor::CommandLine::Action::Help:
      std::cout << editor::usage();
      return 0;
    case editor::CommandLine::Action::Version:
      std::cout << editor::versionText();
      return 0;
    case editor::CommandLine::Action::Window:
      break;
  }

  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop::kStrokesmithId));
  qtsupport::QtScheduler scheduler;
  editor::QtEditorDialogs dialogs;
  core::DiskFileSystem disk;
  dialogs.setFontFolders(editor::findFontFolders(
      disk, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
      QFile::encodeName(QDir::homePath()).toStdString()));
  editor::MainWindow window(scheduler, disk, dialogs);
  dialogs.setOwner(&window);
  window.show();
  // Opened once the window shows, so a refusal's message has its owner on screen.
  if (commandLine->fontPath) window.session().openFont(*commandLine->fontPath);
  return application.exec();
}
