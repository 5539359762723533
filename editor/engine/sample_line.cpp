#include "editor/engine/sample_line.h"

#include "core/glyph_line_reader.h"
#include "core/no_file_system.h"
#include "editor/engine/glyph_points.h"
#include "writer/engine/formula_reporter.h"
#include "writer/engine/layout_settings.h"
#include "writer/engine/line_layout.h"
#include "writer/engine/preview_canvas.h"
#include "writer/engine/settings_file.h"

namespace editor {
namespace {

// The writer's layout places every command; its pen moves go to the writer's preview mapping,
// which records the segments.
class SampleLayout : private core::GlyphReaderListener,
                     private writer::PreviewPainter,
                     private writer::FormulaReporter,
                     private writer::SettingsListener,
                     private writer::LayoutListener,
                     private writer::WriterQuestions {
 public:
  std::vector<SampleSegment> layOut(const core::GlyphTable& font, std::string_view text) {
    layout_.resetLayout();
    layout_.newLine();
    for (const char character : text) {
      outcome_ = Outcome::None;
      layout_.checkCharacter(std::string_view(&character, 1));
      if (outcome_ != Outcome::Accepted) break;  // the canvas is full
      for (const std::string& command :
           glyphCommands(font.line(static_cast<unsigned char>(character)))) {
        layout_.placeLine(command);
        penSteps_.readLine(command);
      }
      layout_.advanceCharacter();
    }
    return std::move(segments_);
  }

 private:
  enum class Outcome { None, Accepted, Full };

  // GlyphReaderListener: the pen step of the command just placed, at the layout's point.
  void travelTo() override { preview_.moveTo(layout_.absX().toReal(), layout_.absY().toReal()); }
  void drawTo() override { preview_.lineTo(layout_.absX().toReal(), layout_.absY().toReal()); }

  // PreviewPainter
  void drawSegment(writer::Pixel from, writer::Pixel to) override {
    segments_.push_back({from, to});
  }
  void fillBackground() override { segments_.clear(); }
  void requestRepaint() override {}
  // FormulaReporter: a failed formula ends the step that asked for it, as in the writer.
  void formulaFailed(const core::FormulaFailure&) override {}
  // SettingsListener: the settings are never loaded or edited here.
  void settingTextChanged(writer::SettingField, const std::string&, std::size_t) override {}
  void canvasHeightChanged(double) override {}
  // LayoutListener
  void newLineNeeded() override { layout_.newLine(); }
  void canvasFull(const core::Value&) override { outcome_ = Outcome::Full; }
  void characterAccepted() override { outcome_ = Outcome::Accepted; }
  void outputCleared() override {}
  // WriterQuestions: nothing is asked, since the settings are never read or written.
  bool confirmNextCanvas(const std::string&, const std::string&) override { return false; }
  void warnFontNotSelected(const std::string&, const std::string&) override {}
  void showFormulaFailure(const std::string&) override {}
  void showRefusal(const std::string&, const std::string&) override {}
  void reportProblem(const std::string&) override {}

  // No settings file: the sample keeps the writer's first settings.
  core::NoFileSystem noFiles_;
  writer::SettingsFile noSettings_{noFiles_, writer::ProgramFolder(""), *this};
  writer::LayoutSettings settings_{noSettings_, *this, *this};
  writer::PreviewCanvas preview_{*this, [this] { return settings_.canvasHeight().toReal(); },
                                 *this};
  writer::LineLayout layout_{settings_, preview_, *this, *this};
  // Reads the same commands as the layout's reader, for their pen steps only.
  core::GlyphLineReader penSteps_{core::ReaderVariant::Writer, [] { return 1.0; }, *this};
  Outcome outcome_ = Outcome::None;
  std::vector<SampleSegment> segments_;
};

}  // namespace

std::vector<SampleSegment> layOutSample(const core::GlyphTable& font, std::string_view text) {
  return SampleLayout().layOut(font, text);
}

}  // namespace editor
