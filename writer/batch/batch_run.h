#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/file_system.h"

namespace writer {

struct BatchStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // err is a terminal: a progress line is kept up to date on it during a run, and wiped.
  bool showProgress = false;
};

// `penscribe --batch [--home DIR] [FILE ...]`: the writer without its window, on virtual time.
// args are the command line after the program name ("--batch" and "--home DIR" are skipped;
// programFolder already holds DIR). Each FILE ("-" or none: standard input) is run like a queued
// text, with the font named in its name; the next canvas is always taken. Prints each file
// written to out. Returns 0 when all went well, 1 after a missing input, a file that could not
// be written or a formula failure (which also stops the run), 1 at once with the reason on err
// when the settings file gives no settings or no character fits on its canvas, 2 for a wrong
// command line. Fonts
// missing from programFolder are taken from the shipped data in sharedFolder (empty: none).
int runBatch(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
             core::FileSystem& disk, BatchStreams streams,
             const std::filesystem::path& sharedFolder = {});

// The programs' messages have CR LF breaks; a terminal wants LF.
std::string forTerminal(std::string text);

// The text of --help.
std::string batchUsage();

}  // namespace writer
