/*
 * Builds the question asked before closing, growing a Russian and an English text in step so that
 * both tell the same losses. An empty result means that no question is needed.
 */
#include "writer/engine/closing_loss.h"

namespace writer {

std::string closingLoss(const ClosingState& state) {
  // A queued file by itself is no loss: once its run has ended, its name and place are ignored.
  if (state.unsavedLines == 0 && !state.runUnfinished) return {};
  std::string russian;
  std::string english;
  if (state.unsavedLines > 0) {
    const std::string count = std::to_string(state.unsavedLines);
    russian += "Строк G-кода не в файле: " + count + ". ";
    // 1 gives "1 G-code line is", 12 gives "12 G-code lines are"; the Russian sentence puts the
    // number last and needs no such choice.
    english += count + (state.unsavedLines == 1 ? " G-code line is" : " G-code lines are") +
               " not in a file yet. ";
  }
  if (state.runUnfinished) {
    russian += "Текст не дописан до конца. ";
    english += "The run has not reached the end of its text. ";
    if (!state.queuedFile.empty()) {
      // Any other place adds no sentence about the file.
      if (state.queuedFileWent.place == core::TrashOutcome::Place::Trash) {
        russian += "Его файл " + state.queuedFile + " в корзине. ";
        english += "Its file " + state.queuedFile + " is in the trash. ";
      } else if (state.queuedFileWent.place == core::TrashOutcome::Place::Beside) {
        const std::string kept = state.queuedFileWent.keptAs.string();
        russian += "Его файл " + state.queuedFile + " сохранён как " + kept + ". ";
        english += "Its file " + state.queuedFile + " is kept as " + kept + ". ";
      }
    }
  }
  return russian + "Сохранить строки G-кода?\r\n" + english + "Save the G-code lines?";
}

}  // namespace writer
