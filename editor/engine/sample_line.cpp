#include "editor/engine/sample_line.h"

#include "core/glyph_line_reader.h"
#include "core/no_file_system.h"
#include "editor/engine/glyph_points.h"
#include "folders/settings_file.h"
#include "layout/formula_reporter.h"
#include "layout/layout_settings.h"
#include "layout/line_layout.h"
#include "layout/preview_canvas.h"

namespace editor {
namespace {

// The line layout places every command; its pen moves go to the preview mapping,
// which records the segments.
class SampleLayout : private core::GlyphReaderListener,
                     private layout::PreviewPainter,
                     private layout::FormulaReporter,
                     private layout::SettingsListener,
                     private layout::LayoutListener,
                     private folders::ProblemReporter {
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
  void drawSegment(layout::Pixel from, layout::Pixel to) override {
    segments_.push_back({from, to});
  }
  void fillBackground() override { segments_.clear(); }
  void requestRepaint() override {}
  // FormulaReporter: a failed formula ends the step that asked for it, as in the writer.
  void formulaFailed(const core::FormulaFailure&) override {}
  // SettingsListener: the settings are never loaded or edited here.
  void settingTextChanged(layout::SettingField, const std::string&, std::size_t) override {}
  void canvasHeightChanged(double) override {}
  // LayoutListener
  void newLineNeeded() override { layout_.newLine(); }
  void canvasFull(const core::Value&) override { outcome_ = Outcome::Full; }
  void characterAccepted() override { outcome_ = Outcome::Accepted; }
  void outputCleared() override {}
  // ProblemReporter: nothing goes wrong, since the settings are never read or written.
  void reportProblem(const std::string&) override {}

  // No settings file: the sample keeps the writer's first settings.
  core::NoFileSystem noFiles_;
  folders::SettingsFile noSettings_{noFiles_, folders::ProgramFolder(""), *this};
  layout::LayoutSettings settings_{noSettings_, *this, *this};
  layout::PreviewCanvas preview_{*this, [this] { return settings_.canvasHeight().toReal(); },
                                 *this};
  layout::LineLayout layout_{settings_, preview_, *this, *this};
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
