/*
 * Saves the unsaved output lines as a numbered G-code file, with an optional drawing beside it.
 * saveOutput takes a number, builds the text and hands it to writeFile, which reports problems to
 * the user and tells the view about each file written. Only after a successful write are the lines
 * marked as saved, and a timer then removes them from the list. Until that mark the list still
 * supplies the lines to the drawing, so the order of these steps matters.
 */
#include "writer/engine/output/output_files.h"

#include <cmath>

#include "core/number_text.h"
#include "folders/settings_file.h"
#include "writer/engine/output/svg_drawing.h"

namespace writer {

namespace {
// What follows a G-code file that could not be written.
std::string_view unsavedConsequence(FailedSave failedSave) {
  if (failedSave == FailedSave::EndRun) return "Nothing after it is written.";
  return "Строки остались в списке; нажмите Пуск, чтобы повторить.\r\n"
         "The lines stay in the output list: press Start to try again.";
}

// The file numbering: each save takes the number after the last one.
core::Formula numberingAfter(double lastNumber) {
  // The count lives in the formula as its last result, which saveOutput feeds back as %1: a last
  // number of 4 makes the next file 5.
  return core::Formula("%1 + 1", 1, core::Formula::ResultKind::Real, lastNumber);
}
}  // namespace

// The timer is only created here; saveOutput starts it. Its callback holds this object's address,
// so the object must stay where it is.
OutputFiles::OutputFiles(const folders::ProgramFolder& programFolder, core::FileSystem& files,
                         core::Scheduler& scheduler, OutputList& output,
                         const HeaderFooter& headerFooter, WriterQuestions& questions,
                         layout::FormulaReporter& reporter, WriterView& view,
                         layout::LayoutSettings& settings, const SvgSetting& svg,
                         FailedSave failedSave)
    : programFolder_(programFolder),
      files_(files),
      output_(output),
      headerFooter_(headerFooter),
      questions_(questions),
      reporter_(reporter),
      view_(view),
      settings_(settings),
      svg_(svg),
      clearTimer_(
          scheduler.createTimer(core::Scheduler::Repeat::Once, [this] { output_.removeSaved(); })),
      failedSave_(failedSave),
      fileNumber_(numberingAfter(0)) {}

void OutputFiles::resetNumbering() { fileNumber_ = numberingAfter(0); }

bool OutputFiles::saveOutput() {
  // Kept because evaluating the formula moves the count on. If file 7 cannot be written, the count
  // goes back to 6 and the next try gives 7 again.
  const double numberBefore = fileNumber_.lastResult().toReal();
  const auto number = layout::evaluateOrReport(fileNumber_, {fileNumber_.lastResult()}, reporter_);
  // Without a number there is no path to write to; that counts as success only if no line was
  // waiting.
  if (!number) return output_.unsavedCount() == 0;
  const std::filesystem::path path = programFolder_.outputFile(number->toText());
  if (output_.unsavedCount() > 0) {
    // The whole file in one text, written with one write: the lines as they stand in the list,
    // or a copy with the header and footer around them.
    const std::vector<std::string> header = headerFooter_.headerLines();
    const std::vector<std::string> footer = headerFooter_.footerLines();
    std::string_view bytes = output_.unsavedText();
    // Declared outside the condition because bytes may point into it until the file is written.
    std::string surrounded;
    if (!header.empty() || !footer.empty()) {
      for (const std::string& line : header) surrounded.append(line).append("\r\n");
      surrounded.append(bytes);
      for (const std::string& line : footer) surrounded.append(line).append("\r\n");
      bytes = surrounded;
    }
    lastSaveFailed_ = !writeFile(path, bytes, OutputFile::GCode, unsavedConsequence(failedSave_));
    if (lastSaveFailed_) {
      fileNumber_ = numberingAfter(numberBefore);  // the lines try again under the same number
      return false;
    }
    // Must come before markSaved(), since the drawing is made from the unsaved steps. Its outcome
    // is not checked: the G-code is already on disk, so a failed drawing neither keeps the lines
    // nor takes back the number.
    if (svg_.enabled()) writeDrawing(std::filesystem::path(path).replace_extension("svg"));
    output_.markSaved();
  }
  // A running timer is not restarted: lines saved 60 ms after an earlier save leave with the
  // earlier ones, 30 ms later.
  if (!clearTimer_->isActive()) clearTimer_->start(std::chrono::milliseconds(90));
  return true;
}

void OutputFiles::writeDrawing(const std::filesystem::path& path) {
  const double width = settings_.canvasWidth().toReal();
  const double height = settings_.canvasHeight().toReal();
  // Rejects infinite sizes and those that are not numbers, as well as zero and negative ones.
  if (!(std::isfinite(width) && width > 0 && std::isfinite(height) && height > 0)) {
    const std::string shown = path.string();
    questions_.reportProblem("Холст без размера: " + shown + " не записан\r\nThe canvas has no " +
                             "size, so " + shown + " is not written.");
    return;
  }
  writeFile(path, svgDrawing(penDownRuns(output_.unsavedSteps()), width, height),
            OutputFile::Drawing, "Файл G-кода записан.\r\nThe G-code file is written.");
}

bool OutputFiles::writeFile(const std::filesystem::path& path, std::string_view bytes,
                            OutputFile kind, std::string_view consequence) {
  const std::string shown = path.string();
  // The numbers only grow while the program runs, so a file already at the path was left by an
  // earlier start: it goes to the trash once the new one is complete.
  const core::Replacement written = files_.replaceFile(path, bytes);
  // An earlier file that could be put nowhere counts as a failed write, so for G-code the lines
  // stay unsaved.
  if (written.earlier && written.earlier->place == core::TrashOutcome::Place::Nowhere) {
    questions_.reportProblem("Не удалось убрать в корзину прежний файл " + shown +
                             "\r\nThe earlier file could not be moved to the trash: " + shown +
                             " (" + written.earlier->reason + ").\r\n" + std::string(consequence));
    return false;
  }
  if (!written.status) {
    questions_.reportProblem("Не удалось записать файл " + shown + "\r\nCould not write " + shown +
                             " (" + written.status.reason() + ").\r\n" + std::string(consequence));
    return false;
  }
  // Here the new file is in place and only the trash failed, so the user gets a warning and the
  // save still succeeds.
  if (written.earlier && written.earlier->place == core::TrashOutcome::Place::Beside) {
    const std::string kept = written.earlier->keptAs.string();
    questions_.reportWarning("Файл " + shown +
                             " записан; корзина недоступна, прежний файл сохранён как " + kept +
                             "\r\n" + shown + " is written. No trash could take the earlier " +
                             "file (" + written.earlier->reason + "); it is kept as " + kept + ".");
  }
  view_.outputFileWritten(path, kind);
  return true;
}

// The key must keep this spelling, or the flag would read as missing.
int readAutoSaveFlag(const folders::SettingsFile& settingsFile) {
  return core::parseInteger(settingsFile.read("flag avto sohr"));
}

}  // namespace writer
