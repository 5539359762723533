// strokesmith: the stroke font editor.
#include <QApplication>

#include "editor/app/main_window.h"
#include "editor/app/qt_editor_dialogs.h"
#include "qtsupport/qt_scheduler.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  qtsupport::QtScheduler scheduler;
  editor::QtEditorDialogs dialogs;
  editor::MainWindow window(scheduler, dialogs);
  dialogs.setOwner(&window);
  window.show();
  return application.exec();
}
