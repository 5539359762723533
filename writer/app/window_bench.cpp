// The paced run through the real window, offscreen: a long text in a font of 20-command glyphs
// is written with the preview and the output list visible. Reports the achieved pace against
// the ideal one glyph command per millisecond, and the CPU time per command.
//   penscribe_window_bench [CHARACTERS] [--qt-timers]
//   penscribe_window_bench --fast --font FONT --text TEXT
// CHARACTERS defaults to 500 (about ten seconds); --qt-timers paces with plain Qt timers instead
// of the window's pacing scheduler, for comparison. --fast runs the window at the speed "fast"
// (a whole glyph at every tick), on TEXT in FONT when given, and reports the run's time against
// the ideal one glyph per millisecond.
#include <time.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "core/disk_file_system.h"
#include "core/number_text.h"
#include "qtsupport/qt_scheduler.h"
#include "testing/initial_settings.h"
#include "testing/temp_dir.h"
#include "writer/app/main_window.h"
#include "writer/app/pacing_scheduler.h"

namespace {

constexpr int kCommandsPerGlyph = 20;

// Every letter draws the same zigzag: travel, pen down, 17 strokes, pen up.
std::string benchFont() {
  std::string glyph = "G0 X0 Y0 Z4|G1 Z0|";
  for (int k = 1; k <= 17; ++k)
    glyph += "G1 X" + core::formatReal(0.5 * k) + " Y" + (k % 2 ? "12" : "0") + "|";
  glyph += "G0 Z4|";
  std::string font;
  for (int code = 0; code < 256; ++code)
    font += (code >= 'a' && code <= 'z' ? glyph : std::string("255")) + "\r\n";
  return font;
}

// Answers OK to every next canvas and counts them; nothing else is expected.
class BenchDialogs : public writer::WindowDialogs {
 public:
  int canvases = 0;
  bool confirmNextCanvas(const std::string&, const std::string&) override {
    ++canvases;
    return true;
  }
  void warnFontNotSelected(const std::string&, const std::string&) override {}
  void showFormulaFailure(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  void reportProblem(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  std::optional<std::string> chooseFontFile(const folders::ProgramFolder&) override {
    return std::nullopt;
  }
  void showRefusal(const std::string&, const std::string&) override {}
  CloseAnswer askBeforeClosing(const std::string&) override { return CloseAnswer::Discard; }
};

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int characters = 500;
  bool qtTimers = false;
  bool fast = false;
  std::string fontPath;
  std::string textPath;
  for (int index = 1; index < argc; ++index) {
    const std::string argument = argv[index];
    if (argument == "--qt-timers") {
      qtTimers = true;
    } else if (argument == "--fast") {
      fast = true;
    } else if (argument == "--font" && index + 1 < argc) {
      fontPath = argv[++index];
    } else if (argument == "--text" && index + 1 < argc) {
      textPath = argv[++index];
    } else {
      characters = std::max(1, std::atoi(argv[index]));
    }
  }
  QApplication application(argc, argv);

  testing_support::TempDir home;
  for (const char* folder : {"Fonts", "G-c", "dat"})
    std::filesystem::create_directories(home / folder);
  core::DiskFileSystem disk;
  const auto font = fontPath.empty() ? std::optional(benchFont()) : disk.readBytes(fontPath);
  if (!font || !disk.writeFile(home / "Fonts" / "1.shom", *font) ||
      !disk.writeFile(home / "pysk.ini",
                      testing_support::initialSettings() + (fast ? "skorost=1\r\n" : ""))) {
    std::fprintf(stderr, "cannot lay out the program folder in %s\n", home.path().c_str());
    return 1;
  }
  std::string text;
  for (int index = 0; index < characters; ++index) text += static_cast<char>('a' + index % 26);
  if (!textPath.empty()) {
    const auto bytes = disk.readBytes(textPath);
    if (!bytes) {
      std::fprintf(stderr, "cannot read %s\n", textPath.c_str());
      return 1;
    }
    text = *bytes;
  }
  if (!disk.writeFile(home / "text.txt", text)) return 1;

  std::unique_ptr<core::Scheduler> scheduler;
  if (qtTimers) {
    scheduler = std::make_unique<qtsupport::QtScheduler>();
  } else {
    scheduler = std::make_unique<writer::PacingScheduler>();
  }
  BenchDialogs dialogs;
  writer::MainWindow window(writer::MainWindowEnvironment{
      *scheduler, dialogs, disk, folders::ProgramFolder(home.path()), QUrl(), {}});
  window.show();
  window.writer().loadTextFile(home / "text.txt");
  // The text is read on a worker thread; the run starts once the window has it.
  const auto loadStart = std::chrono::steady_clock::now();
  while (window.writer().text().empty()) {
    if (std::chrono::steady_clock::now() - loadStart > std::chrono::seconds(10)) {
      std::fprintf(stderr, "the text did not load\n");
      return 1;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  window.findChild<QPushButton*>(QStringLiteral("startButton"))->click();
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (window.writer().runState() == writer::RunState::Stopped) application.quit();
  });
  watch.start(20);
  application.exec();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
          .count();
  const double cpuMs = (cpuSeconds() - cpuStart) * 1000.0;

  if (fast) {
    // A whole glyph at every tick: one character a millisecond at best.
    const auto walked = static_cast<double>(window.writer().progress().characterCount);
    const double idealMs = walked + 90.0 * dialogs.canvases;
    std::printf(
        "fast: characters %.0f, canvases %d: %.1f s (ideal %.1f s at one glyph per ms, "
        "pace %.3f)\n",
        walked, dialogs.canvases + 1, wallMs / 1000.0, idealMs / 1000.0, idealMs / wallMs);
    std::printf("CPU %.0f ms: %.1f us per character (%.1f%% of one core)\n", cpuMs,
                cpuMs * 1000.0 / walked, cpuMs / wallMs * 100.0);
    return 0;
  }
  // A glyph of n commands takes n + 1 ticks; each next canvas waits 90 ms on purpose.
  const double ticks = static_cast<double>(characters) * (kCommandsPerGlyph + 1);
  const double idealMs = ticks + 90.0 * dialogs.canvases;
  std::printf("%s timers: characters %d, glyph commands %.0f (ticks), canvases %d\n",
              qtTimers ? "Qt" : "pacing", characters, ticks, dialogs.canvases + 1);
  std::printf("elapsed %.0f ms, ideal %.0f ms: pace %.3f of one command per ms (%.1f%% slow)\n",
              wallMs, idealMs, idealMs / wallMs, (wallMs / idealMs - 1.0) * 100.0);
  std::printf("CPU %.0f ms: %.1f us per command (%.1f%% of one core)\n", cpuMs,
              cpuMs * 1000.0 / ticks, cpuMs / wallMs * 100.0);
  return 0;
}
