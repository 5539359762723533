#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/file_system.h"
#include "core/scheduler.h"
#include "folders/program_folder.h"
#include "layout/preview_painter.h"
#include "writer/engine/ports/writer_questions.h"
#include "writer/engine/ports/writer_view.h"
#include "writer/engine/settings/glyph_pace.h"
#include "writer/engine/text/text_file_reader.h"

namespace writer {

// How a run turns each glyph command into its point and output line: from the commands parsed
// once per font, with the settings read as numbers (the usual way), or from the command's text
// by the masks and templates at every command (the plain way, kept as the reference that the
// parsed way must agree with byte for byte).
enum class CommandEvaluation { Parsed, Textual };

// What a run does when a G-code file cannot be written: the window keeps the lines and waits
// for Start to try again; the batch ends the run there, so that nothing after the failed file is
// written.
enum class FailedSave { WaitForStart, EndRun };

// What the writer is built on; all references must outlive the Writer.
struct WriterEnvironment {
  core::Scheduler& scheduler;
  WriterQuestions& questions;
  layout::PreviewPainter& preview;
  core::FileSystem& files;
  WriterView& view;
  folders::ProgramFolder programFolder;
  CommandEvaluation evaluation = CommandEvaluation::Parsed;
  GlyphPace glyphPace = GlyphPace::OneCommandPerMillisecond;
  FailedSave failedSave = FailedSave::WaitForStart;
  // Reads text files for the text area; none: read through files at once.
  TextFileReader* textReader = nullptr;
  // The seed of a run of the hand when the settings name none (the programs draw it from the
  // system's entropy); none: seeds that follow one another, the same in every process.
  std::function<std::uint64_t()> freshSeed = nullptr;
};

}  // namespace writer
