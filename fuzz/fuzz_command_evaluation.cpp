// The two ways of evaluating glyph commands, end to end: the same settings, pen codes, text and
// font file run once with the commands parsed once per font and once from each command's text;
// everything the runs leave (files, listed lines, messages, preview strokes) must be the same,
// byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "testing/memory_file_system.h"
#include "writer/engine/writer_harness.h"

namespace {

constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxFont = 4096;
constexpr std::uint64_t kMaxFirings = 1'000'000;

std::string runOnce(const std::string& settings, const std::string& font, const std::string& text,
                    writer::CommandEvaluation evaluation, writer::GlyphPace pace) {
  const std::filesystem::path home = "/home/user/penscribe";
  testing_support::MemoryFileSystem files;
  files.addFolder(home / "G-c");
  files.addFolder(home / "dat");
  files.addFile(home / "pysk.ini", settings);
  files.addFile(home / "Fonts/1.shom", font);
  core::VirtualClock clock;
  writer::testing::RecordingQuestions questions;
  writer::testing::RecordingPainter painter;
  writer::testing::RecordingView view;
  writer::WriterEnvironment environment{clock, questions, painter,
                                        files, view,      folders::ProgramFolder(home)};
  environment.evaluation = evaluation;
  environment.glyphPace = pace;
  writer::Writer writer(std::move(environment));
  writer.start();
  writer.editText(text);
  writer.toggleRunState();
  fuzz::check(clock.runUntilIdle(kMaxFirings) < kMaxFirings, "the run comes to rest");

  std::string outcome;
  for (const std::string& name : view.written) {
    outcome +=
        "file " + name + ":\n" + files.file(home / "G-c" / name).value_or("<missing>") + "\n";
  }
  outcome += "listed:\n";
  for (std::string_view line : writer.outputLines()) outcome.append(line) += "\n";
  for (const std::string& entry : questions.log) outcome += "asked: " + entry + "\n";
  for (const auto& [from, to] : painter.segments) {
    outcome += "segment " + std::to_string(from.column) + "," + std::to_string(from.row) + " " +
               std::to_string(to.column) + "," + std::to_string(to.row) + "\n";
  }
  return outcome;
}

}  // namespace

// The input: the settings, the text (at most 64 bytes) and a font file's bytes, separated by 0x1f.
// Settings that begin with '~' turn the hand and the letter variants on, at full strength; a '+'
// after it turns joined writing and smooth curves on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parts = fuzz::pieces(fuzz::asText(data, size), 3);
  if (parts.size() < 3 || parts[1].size() > kMaxText || parts[2].size() > kMaxFont) return -1;
  const bool hand = parts[0].starts_with('~');
  if (hand) parts[0].remove_prefix(1);
  const bool joined = parts[0].starts_with('+');
  if (joined) parts[0].remove_prefix(1);
  const std::string settings = fuzz::settingsFile(parts[0], 8) +
                               (hand ? "pocherk=1\r\nvarianty=1\r\nzerno=7\r\n" : "") +
                               (joined ? "svyaz=1\r\ngladko=1\r\n" : "");
  const std::string text(parts[1]);
  const std::string font(parts[2]);
  // The plain way at the window's pace against the batch's way: parsed, a whole glyph at a tick.
  const std::string textual = runOnce(settings, font, text, writer::CommandEvaluation::Textual,
                                      writer::GlyphPace::OneCommandPerMillisecond);
  const std::string parsed = runOnce(settings, font, text, writer::CommandEvaluation::Parsed,
                                     writer::GlyphPace::WholeGlyphAtOnce);
  fuzz::check(parsed == textual, "the parsed commands write what their texts write",
              parsed + "\n---- from the texts ----\n" + textual);
  return 0;
}
