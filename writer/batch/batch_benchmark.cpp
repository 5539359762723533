// Batch throughput in glyph commands per second, on a generated font and text.
#include <benchmark/benchmark.h>

#include <sstream>

#include "testing/initial_settings.h"
#include "testing/memory_file_system.h"
#include "writer/batch/batch_run.h"

namespace {

// Every letter a..z draws a zigzag of ten commands (two strokes).
std::string generatedFont() {
  std::string font = "Benchmark font\r\n";
  for (int code = 1; code < 256; ++code) {
    if (code >= 'a' && code <= 'z') {
      font +=
          "G0 X0 Y0 Z4|G1 Z0|G1 X1 Y5|G1 X2 Y0|G0 Z4|G0 X3 Y0 Z4|G1 Z0|G1 X4 Y5|G1 X5 Y0|G0 Z4|";
    }
    font += "\r\n";
  }
  return font;
}

void BM_BatchThroughput(benchmark::State& state) {
  // The files lie in memory, so the engine is measured, not the disk.
  const std::filesystem::path home = "/home/user/penscribe";
  testing_support::MemoryFileSystem layout;
  layout.addFolder(home / "G-c");
  layout.addFile(home / "Fonts/1.shom", generatedFont());
  layout.addFile(home / "pysk.ini", testing_support::initialSettings());
  const auto characters = static_cast<std::size_t>(state.range(0));
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) {
    text += (i % 41 == 40) ? '\n' : static_cast<char>('a' + i % 26);
  }
  layout.addFile(home / "text.txt", text);
  for (auto _ : state) {
    state.PauseTiming();
    testing_support::MemoryFileSystem files = layout;  // every run starts on the same files
    state.ResumeTiming();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    writer::runBatch({(home / "text.txt").string()}, home, files,
                     writer::BatchStreams{in, out, err});
  }
  // Ten commands and the glyph's final empty command per letter.
  const double commands = static_cast<double>(characters) * 40 / 41 * 11;
  state.counters["commands/s"] = benchmark::Counter(
      commands * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchThroughput)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
