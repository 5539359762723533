/*
 * Runs the save question and the retry loop at close. It ends with a successful write or with a
 * cancelled dialog.
 */
#include "editor/engine/save_prompt.h"

#include "core/text_rules.h"
#include "core/value.h"

namespace editor {
namespace {

constexpr const char* kWriteFailedTemplate =
    "Не удалось записать шрифт в файл\r\n%1\r\n"
    "OK - выбрать другой файл, Отмена - выйти без сохранения.\r\n"
    "The font could not be written to\r\n%1\r\n"
    "OK - choose another file, Cancel - quit without saving.";

}  // namespace

bool promptSaveAtClose(const core::GlyphTable& fontStore, EditorDialogs& dialogs) {
  if (dialogs.showMessage(kSaveQuestion, "", Buttons::OkCancel) != Answer::Ok) return false;
  // A cancelled save dialog gives no path and ends the loop without another question.
  while (const auto path = dialogs.chooseFontToSave()) {
    if (core::writeFontFile(*path, fontStore)) return true;
    const std::string message = core::fillTemplate(kWriteFailedTemplate, {core::Value(*path)});
    // OK returns to the save dialog, so a failed path is not retried by itself.
    if (dialogs.showMessage(message, *path, Buttons::OkCancel) != Answer::Ok) return false;
  }
  return false;
}

}  // namespace editor
