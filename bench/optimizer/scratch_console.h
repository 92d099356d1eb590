// Where the benchmark runs and writes: a fresh scratch directory as the
// working directory (the program's solver runs save their layouts there), the
// program's own console text diverted into a log file in it, and the table on
// the original standard output.
#pragma once

#include <cstdio>
#include <string>

namespace planwright::bench {

struct ScratchConsole {
  std::FILE* report = nullptr;  // the original standard output
  std::string directory;
  std::string logFile;  // where standard output now goes
};

// Null report when the directory or the diversion could not be set up.
ScratchConsole enterScratchConsole();

}  // namespace planwright::bench
