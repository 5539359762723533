// penscribe: the G-code writer. Without arguments it opens the window; "--home DIR" names the
// folder that plays the program folder (default: the executable's folder when it holds its own
// pysk.ini, else ~/Penscribe/); "--batch ...", "--help" and "--version" run the writer without a
// window. This executable has no Qt: it runs the batch itself and hands the window to the window
// program, so that a script's batch runs start in a millisecond or two.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "core/disk_file_system.h"
#include "writer/batch/batch_run.h"
#include "writer/engine/command_line.h"
#include "writer/engine/program_folders.h"
#include "writer/launcher/executable_folder.h"
#include "writer/launcher/window_program.h"

namespace {

int runBatch(const std::vector<std::string>& arguments, const writer::CommandLine& commandLine,
             const std::filesystem::path& executableFolder) {
  // Many files in a row are flushed together, with one sync instead of one per file.
  core::DiskFileSystem disk(core::DiskFileSystem::Flushing::Together);
  writer::BatchStreams streams{std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
  if (commandLine.aboutOnly) return writer::runBatch(arguments, {}, disk, streams);
  const char* userHome = std::getenv("HOME");
  std::string error;
  const auto folders = writer::chooseProgramFolders(
      disk, {executableFolder, commandLine.home, userHome ? userHome : ""}, error);
  if (!folders) {
    std::cerr << "penscribe: " << writer::forTerminal(error) << "\n";
    return 1;
  }
  return writer::runBatch(arguments, folders->program, disk, streams, folders->shared);
}

int startWindow(const std::filesystem::path& executableFolder, char* argv[]) {
  std::string error;
  const auto program = writer::findWindowProgram(executableFolder, error);
  if (program) error = writer::startWindowProgram(*program, executableFolder, argv);
  std::cerr << "penscribe: " << error << "\n";
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto commandLine = writer::parseCommandLine(arguments, error);
  if (!commandLine) {
    std::cerr << "penscribe: " << error << "\n" << writer::batchUsage();
    return 2;
  }
  const std::filesystem::path folder = writer::executableFolder(argc > 0 ? argv[0] : "");
  if (commandLine->batch) return runBatch(arguments, *commandLine, folder);
  return startWindow(folder, argv);
}
