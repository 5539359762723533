#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/file_system.h"
#include "core/formula.h"
#include "core/scheduler.h"
#include "folders/program_folder.h"
#include "layout/formula_reporter.h"
#include "layout/layout_settings.h"
#include "writer/engine/output/output_list.h"
#include "writer/engine/ports/writer_environment.h"
#include "writer/engine/ports/writer_questions.h"
#include "writer/engine/ports/writer_view.h"
#include "writer/engine/settings/header_footer.h"
#include "writer/engine/settings/svg_setting.h"

namespace writer {

// Writes the output list to numbered files "G-c/N.nc" in the program folder, between the
// machine's header and footer lines when the user has set them. The saved lines
// leave the list 90 ms after a save that wrote them; a save that could not be written is
// reported and keeps its lines. With "also SVG" on, an SVG drawing of the same lines' strokes on
// the canvas goes to "G-c/N.svg" beside each "N.nc". A file left by an earlier start is moved to
// the trash once the new file is complete on disk, just before the new one takes its place.
class OutputFiles {
 public:
  OutputFiles(const folders::ProgramFolder& programFolder, core::FileSystem& files,
              core::Scheduler& scheduler, OutputList& output, const HeaderFooter& headerFooter,
              WriterQuestions& questions, layout::FormulaReporter& reporter, WriterView& view,
              layout::LayoutSettings& settings, const SvgSetting& svg, FailedSave failedSave);

  // Takes the next number and writes the lines not saved yet to its file (nothing is written
  // when there are none, but the number is used all the same). False when lines stay unsaved;
  // they keep the number for the next try, so the files stay numbered one per canvas.
  bool saveOutput();
  // The numbering starts again: the next file is number 1.
  void resetNumbering();
  // The last save could not write its file; its lines are still unsaved.
  bool lastSaveFailed() const { return lastSaveFailed_; }

 private:
  // Writes the bytes to the path, or reports why not and what follows; true when written.
  bool writeFile(const std::filesystem::path& path, std::string_view bytes, OutputFile kind,
                 std::string_view consequence);
  // The SVG drawing of the unsaved lines beside their G-code file, or a report why not.
  void writeDrawing(const std::filesystem::path& path);

  // Constant after construction.
  const folders::ProgramFolder& programFolder_;
  core::FileSystem& files_;
  OutputList& output_;
  const HeaderFooter& headerFooter_;
  WriterQuestions& questions_;
  layout::FormulaReporter& reporter_;
  WriterView& view_;
  layout::LayoutSettings& settings_;
  const SvgSetting& svg_;
  std::unique_ptr<core::Timer> clearTimer_;
  const FailedSave failedSave_;
  // State.
  core::Formula fileNumber_;
  bool lastSaveFailed_ = false;
};

// The auto-save flag "flag avto sohr" of the settings file (0 when missing).
int readAutoSaveFlag(const folders::SettingsFile& settingsFile);

}  // namespace writer
