// Batch throughput in glyph commands per second, on a generated font and text.
#include <benchmark/benchmark.h>

#include <sstream>

#include "core/file_io.h"
#include "testing/temp_dir.h"
#include "writer/batch/batch_run.h"

namespace {

struct KeepingTrash : writer::FileTrash {
  bool moveToTrash(const std::filesystem::path&) override { return false; }
};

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
  testing_support::TempDir home;
  std::filesystem::create_directories(home.path() / "G-c");
  std::filesystem::create_directories(home.path() / "Fonts");
  core::writeFileAtomically(home / "Fonts/1.shom", generatedFont());
  core::writeFileAtomically(home / "pysk.ini",
                            "[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\n"
                            "kod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=0\r\n");
  const auto characters = static_cast<std::size_t>(state.range(0));
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) {
    text += (i % 41 == 40) ? '\n' : static_cast<char>('a' + i % 26);
  }
  core::writeFileAtomically(home / "text.txt", text);
  KeepingTrash trash;
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    writer::runBatch({(home / "text.txt").string()}, home.path(), trash,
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
