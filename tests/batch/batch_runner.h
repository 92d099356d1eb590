// Running planwright-batch as a separate process and collecting what it
// prints on standard output and standard error, and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_text.h"
#include "support/scratch_dir.h"

namespace planwright::testing {

struct BatchRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when the program did not exit normally
};

inline std::string shellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs planwright-batch with args, with no standard input, in the given
// working directory (the test's own when empty), after the shell command
// `before` (such as a ulimit) when there is one.
inline BatchRun runBatch(const std::vector<std::string>& args,
                         const std::string& workingDirectory = "", const std::string& before = "") {
  ScratchDir dir;
  const std::string errPath = dir.file("stderr");
  std::string command;
  if (!workingDirectory.empty()) command = "cd " + shellQuoted(workingDirectory) + " && ";
  if (!before.empty()) command += before + " && ";
  command += shellQuoted(PLANWRIGHT_BATCH);
  for (const std::string& a : args) command += " " + shellQuoted(a);
  command += " </dev/null 2>" + shellQuoted(errPath);
  BatchRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "popen failed: " << command;
    return run;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, n);
  const int wait = pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  run.err = readFile(errPath);
  return run;
}

}  // namespace planwright::testing
