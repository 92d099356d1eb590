// Child processes for the end-to-end tests: each one runs in a process group
// of its own, so that it and everything it starts can be ended together, and
// every wait is bounded so that a hung program fails its test instead of
// blocking the run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace planwright::e2e {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Changes to the test's own environment: a value sets the variable, nullopt
// removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct SpawnOptions {
  std::vector<std::string> argv;  // argv[0] is also the file run (an absolute path, or a name
                                  // looked up in PATH)
  std::string workingDirectory;   // empty: the test's own
  EnvironmentChanges environment;
  // Descriptors the child gets as its standard input, output and error; -1
  // gives it /dev/null.
  int stdinFd = -1;
  int stdoutFd = -1;
  int stderrFd = -1;
  // Further descriptors handed down: {descriptor in the test, number in the child}.
  std::vector<std::pair<int, int>> inheritedFds;
};

// A running child, ended (its whole process group) and reaped when destroyed.
class ChildProcess {
 public:
  ChildProcess() = default;
  // Starts the child; on failure valid() is false and error() says why.
  explicit ChildProcess(const SpawnOptions& options);
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool valid() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }

  // True while the child has not ended.
  bool running();
  // The raw wait status once the child has ended, waiting at most timeout.
  std::optional<int> waitForExit(Seconds timeout);
  // Ends the child's process group: SIGTERM, then SIGKILL after grace.
  void stop(Seconds grace = std::chrono::seconds(3));

 private:
  void reapIfEnded(bool block);

  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string error_;
};

// "exit status N" or "killed by signal N" for a raw wait status.
std::string describeWaitStatus(int status);
// True for a normal exit with the given status.
bool exitedWith(const std::optional<int>& status, int code);

struct CommandResult {
  bool finished = false;  // false when it was still running at the deadline and was killed
  int status = -1;        // raw wait status, when finished
  std::string out;
  std::string err;
  bool succeeded() const { return finished && exitedWith(status, 0); }
  std::string describe() const;
};

// Runs a command to completion with no standard input, collecting its
// output; kills it at the deadline.
CommandResult runCommand(const std::vector<std::string>& argv,
                         const EnvironmentChanges& environment, Seconds timeout,
                         const std::string& workingDirectory = "");

// A pipe whose two ends close themselves; both ends are close-on-exec, so
// only the child that gets an end as one of its own descriptors keeps it.
class Pipe {
 public:
  Pipe();
  ~Pipe();
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool valid() const { return readFd_ >= 0 && writeFd_ >= 0; }
  int readFd() const { return readFd_; }
  int writeFd() const { return writeFd_; }
  void closeRead();
  void closeWrite();
  // Gives up ownership of the read end.
  int releaseRead();
  int releaseWrite();

 private:
  int readFd_ = -1;
  int writeFd_ = -1;
};

}  // namespace planwright::e2e
