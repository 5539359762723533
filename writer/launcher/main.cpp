// penscribe: the G-code writer. Without arguments it opens the window; "--home DIR" names the
// folder that plays the program folder (default: the executable's folder when it holds its own
// pysk.ini, else ~/Penscribe/); "--batch ...", "--help" and "--version" run the writer without a
// window, and "--send PORT ..." sends G-code files to a plotter. This executable has no Qt: it runs
// the batch itself and hands the window to the window program, so that a script's batch runs start
// in a millisecond or two.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "core/disk_file_system.h"
#include "core/profile_file.h"
#include "folders/program_folders.h"
#include "sender/posix/send_command.h"
#include "writer/batch/batch_run.h"
#include "writer/engine/command_line.h"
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
  const auto folders = folders::chooseProgramFolders(
      disk, {executableFolder, commandLine.home, userHome ? userHome : ""}, error);
  if (!folders) {
    std::cerr << "penscribe: " << writer::forTerminal(error) << "\n";
    return 1;
  }
  return writer::runBatch(arguments, folders->program, disk, streams, folders->shared);
}

volatile std::sig_atomic_t interrupts = 0;

void countInterrupt(int /*signal*/) { interrupts = interrupts + 1; }

// penscribe --send: the pen codes of the program folder's settings tell the sender where the pen
// goes up, so that a pause waits for it and a stop lifts it.
int runSend(const std::vector<std::string>& arguments, const writer::CommandLine& commandLine,
            const std::filesystem::path& executableFolder) {
  std::string error;
  const auto request = sender::parseSendRequest(arguments, error);
  if (!request) {
    std::cerr << "penscribe: " << error << "\n" << sender::sendUsage();
    return sender::kSendWrongUsage;
  }
  core::DiskFileSystem disk;
  const char* userHome = std::getenv("HOME");
  sender::PenCodeTexts penCodes;
  const auto folders = folders::chooseProgramFolders(
      disk, {executableFolder, commandLine.home, userHome ? userHome : ""}, error);
  if (folders) {
    const core::ProfileFile settings(disk, folders->program / "pysk.ini");
    penCodes = {settings.read("params", "kod-pod"), settings.read("params", "kod-opus")};
  }
  struct sigaction action {};
  action.sa_handler = countInterrupt;  // no SA_RESTART: the wait returns at once
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  return sender::runSend(*request, penCodes,
                         {std::cerr, ::isatty(STDERR_FILENO) == 1, terminal ? STDIN_FILENO : -1},
                         interrupts);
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
  if (commandLine->send && !commandLine->aboutOnly) return runSend(arguments, *commandLine, folder);
  if (commandLine->batch) {
    const int status = runBatch(arguments, *commandLine, folder);
    if (commandLine->aboutOnly && status == 0 &&
        std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
      std::cout << sender::sendUsage();
    }
    return status;
  }
  return startWindow(folder, argv);
}
