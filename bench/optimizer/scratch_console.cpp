/*
 * Moves the process into a fresh temporary directory and sends stdout to a log there, keeping the
 * original output as a separate stream. `report` is set last, so it stays null after any failed
 * step.
 */
#include "scratch_console.h"

#include <unistd.h>

#include <cstdlib>

namespace planwright::bench {

namespace {
constexpr const char* kDirectoryTemplate = "/tmp/layout_solver_bench.XXXXXX";
constexpr const char* kLogName = "/program_output.log";
}  // namespace

ScratchConsole enterScratchConsole() {
  ScratchConsole console;
  std::string name = kDirectoryTemplate;
  if (mkdtemp(name.data()) == nullptr || chdir(name.c_str()) != 0) return console;
  console.directory = name;
  console.logFile = console.directory + kLogName;

  std::fflush(stdout);
  // Duplicated before freopen, which closes the stream's old descriptor.
  const int original = dup(STDOUT_FILENO);
  if (original < 0) return console;
  std::FILE* report = fdopen(original, "w");
  if (report == nullptr || std::freopen(console.logFile.c_str(), "w", stdout) == nullptr) {
    return console;
  }
  console.report = report;
  return console;
}

}  // namespace planwright::bench
