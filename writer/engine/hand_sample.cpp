#include "writer/engine/hand_sample.h"

#include "core/no_file_system.h"
#include "core/virtual_clock.h"
#include "writer/engine/writer.h"

namespace writer {
namespace {

const std::filesystem::path kHome = "/sample";

// The sample's program folder: its settings and its font, and nothing is ever written.
class SampleFiles : public core::NoFileSystem {
 public:
  SampleFiles(std::string settings, std::string font)
      : settings_(std::move(settings)), font_(std::move(font)) {}
  bool isFile(const std::filesystem::path& path) const override { return content(path) != nullptr; }
  core::FileContent readFile(const std::filesystem::path& path) const override {
    const std::string* bytes = content(path);
    if (bytes == nullptr) return {};
    return {core::FileContent::State::Read, *bytes, {}};
  }

 private:
  // Both queries go through this lookup, so they agree on which files exist. The pointer refers to
  // a member and is null for any path but these two.
  const std::string* content(const std::filesystem::path& path) const {
    if (path == kHome / "pysk.ini") return &settings_;
    if (path == kHome / "Fonts" / "1.shom") return &font_;
    return nullptr;
  }
  std::string settings_;
  std::string font_;
};

// Nothing is asked and nothing told: the sample draws or it does not.
class SilentQuestions : public WriterQuestions {
 public:
  bool confirmNextCanvas(const std::string&, const std::string&) override { return false; }
  void warnFontNotSelected(const std::string&, const std::string&) override {}
  void showFormulaFailure(const std::string&) override {}
  void showRefusal(const std::string&, const std::string&) override {}
  void reportProblem(const std::string&) override {}
};

class SegmentRecorder : public layout::PreviewPainter {
 public:
  void drawSegment(layout::Pixel from, layout::Pixel to) override {
    segments.emplace_back(from, to);
  }
  // A fresh background discards what was drawn before it, so the result holds only the segments
  // since the last fill.
  void fillBackground() override { segments.clear(); }
  void requestRepaint() override {}
  std::vector<std::pair<layout::Pixel, layout::Pixel>> segments;
};

}  // namespace

std::vector<std::pair<layout::Pixel, layout::Pixel>> drawHandSample(const core::GlyphTable& font,
                                                                    const HandTexts& hand,
                                                                    std::uint64_t seed,
                                                                    std::string_view text) {
  // Font size 2 and its line interval; the line lies 45 below the top. "flag avto sohr" 1: the
  // end of the text saves nothing.
  std::string settings =
      "[params]\r\nsh=2\r\nms-int=45\r\notstup=35\r\nx=" + std::to_string(kSampleWidth) +
      "\r\ny=" + std::to_string(kSampleHeight) +
      "\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=1\r\n";
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    const auto key = static_cast<HandKey>(i);
    // The seed comes from the parameter, so the text in the hand's own seed entry is ignored. A
    // strength of "1" becomes the line "pocherk=1", and seed 21 becomes "zerno=21" below.
    if (key == HandKey::Seed) continue;
    settings += std::string(handKeyName(key)) + "=" + hand[i] + "\r\n";
  }
  settings += "zerno=" + std::to_string(seed) + "\r\n";
  SampleFiles files(std::move(settings), font.text());
  // These locals are declared before the writer, so they are destroyed after it.
  core::VirtualClock clock;
  SilentQuestions questions;
  SegmentRecorder painter;
  WriterView view;
  WriterEnvironment environment{clock, questions, painter,
                                files, view,      folders::ProgramFolder(kHome)};
  environment.glyphPace = GlyphPace::WholeGlyphAtOnce;
  Writer writer(std::move(environment));
  writer.start();
  writer.editText(std::string(text));
  writer.toggleRunState();
  // The run advances by timers on this clock, so it must be run until idle before the segments are
  // taken.
  clock.runUntilIdle();
  return std::move(painter.segments);
}

}  // namespace writer
