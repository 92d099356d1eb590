/*
 * Starts programs with fork and execve, each leading its own process group, and ends them by
 * signalling that group. The constructor prepares the strings and descriptor list before forking,
 * execChild installs them in the child, and a close-on-exec pipe tells the parent whether execve
 * succeeded. From then on pid_ and the cached status_ hold the child's state: running(),
 * waitForExit() and stop() all learn of its end through reapIfEnded(). runCommand builds on this
 * by draining two pipes until both close or the deadline passes, then collecting the status and
 * stopping the group.
 */
#include "gui/e2e/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace planwright::e2e {
namespace {

// The environment of the test with the changes applied, as NAME=value strings.
std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) entries.emplace_back(*e);
  // Removing before adding leaves one entry per name, so a later change to the same name wins. The
  // '=' in the prefix keeps a change to PATH from also removing PATHEXT.
  for (const auto& [name, value] : changes) {
    const std::string prefix = name + "=";
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const std::string& entry) {
                                   return entry.compare(0, prefix.size(), prefix) == 0;
                                 }),
                  entries.end());
    if (value) entries.push_back(prefix + *value);
  }
  return entries;
}

// The file to run for argv[0]: itself when it holds a '/', else the first
// executable of that name on PATH.
std::string resolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The <= lets an empty last entry count. With "/a:" the second round has start 3, equal to the
  // size, and yields an empty dir, which stands for the current directory as empty PATH entries do
  // by convention.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

// The pointers refer into the given strings, so that vector must stay alive and unchanged until
// execve has used them. The closing null is how execve finds the end of the array.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Only async-signal-safe calls from here on: the test has other threads.
[[noreturn]] void execChild(const std::string& file, char** argv, char** envp,
                            const char* workingDirectory,
                            const std::vector<std::pair<int, int>>& fds, int errorFd) {
  setpgid(0, 0);
  // A blocked-signal mask survives execve, so without this a SIGTERM blocked in the forking thread
  // would stay blocked in the child and stop() would have to wait out its grace period.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);  // the test ignores it; the child must not inherit that

  // Moved to 900 or above, out of reach of the dup2 targets and the closing loop below.
  // Close-on-exec makes a successful execve close it, which the parent reads as end of file.
  errorFd = fcntl(errorFd, F_DUPFD_CLOEXEC, 900);
  // Copy every source out of the way first, so that a source that happens to
  // have a target's number is not overwritten before it is used.
  int moved[16];
  const std::size_t count = std::min<std::size_t>(fds.size(), 16);
  // With pairs {5, 0} and {0, 1}, copying directly would put 5 on 0 and then hand that same file
  // to 1. The copies close at execve, while the dup2 results stay open because dup2 does not carry
  // the close-on-exec flag over.
  for (std::size_t i = 0; i < count; ++i) moved[i] = fcntl(fds[i].first, F_DUPFD_CLOEXEC, 910);
  int highest = 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (moved[i] < 0 || dup2(moved[i], fds[i].second) < 0) {
      int e = errno;
      (void)!write(errorFd, &e, sizeof e);
      _exit(127);
    }
    highest = std::max(highest, fds[i].second);
  }
  // Nothing else of the test's reaches the child.
  for (int fd = highest + 1; fd < 900; ++fd) close(fd);
  if (workingDirectory[0] != '\0' && chdir(workingDirectory) != 0) {
    int e = errno;
    (void)!write(errorFd, &e, sizeof e);
    _exit(127);
  }
  // Returns only on failure, so the lines after it always report an error.
  execve(file.c_str(), argv, envp);
  int e = errno;
  (void)!write(errorFd, &e, sizeof e);
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const SpawnOptions& options) {
  if (options.argv.empty()) {
    error_ = "no program given";
    return;
  }
  // All allocation happens before fork: in a child forked from a threaded process, another thread
  // may have held the heap's lock.
  const std::string file = resolveProgram(options.argv[0]);
  std::vector<std::string> args = options.argv;
  std::vector<std::string> env = environmentWith(options.environment);
  std::vector<char*> argv = pointersTo(args);
  std::vector<char*> envp = pointersTo(env);

  // Opened for both reading and writing because it may stand in for input as well as output.
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0) {
    error_ = std::string("cannot open /dev/null: ") + strerror(errno);
    return;
  }
  std::vector<std::pair<int, int>> fds = {
      {options.stdinFd >= 0 ? options.stdinFd : devNull, 0},
      {options.stdoutFd >= 0 ? options.stdoutFd : devNull, 1},
      {options.stderrFd >= 0 ? options.stderrFd : devNull, 2},
  };
  fds.insert(fds.end(), options.inheritedFds.begin(), options.inheritedFds.end());

  Pipe errors;
  if (!errors.valid()) {
    close(devNull);
    error_ = std::string("pipe failed: ") + strerror(errno);
    return;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(devNull);
    error_ = std::string("fork failed: ") + strerror(errno);
    return;
  }
  if (pid == 0) {
    execChild(file, argv.data(), envp.data(), options.workingDirectory.c_str(), fds,
              errors.writeFd());
  }
  setpgid(pid, pid);  // also here, so that the group exists before stop() can be called
  close(devNull);
  // While the parent held its own write end, the read below would never see end of file after a
  // successful start.
  errors.closeWrite();
  int childErrno = 0;
  ssize_t n;
  do {
    n = read(errors.readFd(), &childErrno, sizeof childErrno);
  } while (n < 0 && errno == EINTR);
  pid_ = pid;
  // A whole int means the child failed before or in execve, and it holds that errno. End of file
  // gives n == 0, meaning the program is running.
  if (n == static_cast<ssize_t>(sizeof childErrno)) {
    error_ = "cannot run " + file + ": " + strerror(childErrno);
    // Reaps the failed child so no zombie remains; pid_ = -1 then makes valid() false.
    waitForExit(std::chrono::seconds(5));
    pid_ = -1;
  }
}

ChildProcess::~ChildProcess() {
  stop();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), status_(other.status_), error_(std::move(other.error_)) {
  // With pid_ at -1 the moved-from object's destructor does nothing, so the group has one owner.
  other.pid_ = -1;
  other.status_.reset();
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held until now must end first, or its pid would be lost and nothing would stop it.
    stop();
    pid_ = other.pid_;
    status_ = other.status_;
    error_ = std::move(other.error_);
    other.pid_ = -1;
    other.status_.reset();
  }
  return *this;
}

void ChildProcess::reapIfEnded(bool block) {
  // A child can be reaped only once, so a known status is kept and waitpid is not called again.
  if (pid_ <= 0 || status_) return;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) status_ = status;
  if (r < 0) status_ = -1;  // not our child any more: nothing to wait for
}

bool ChildProcess::running() {
  reapIfEnded(false);
  return pid_ > 0 && !status_;
}

std::optional<int> ChildProcess::waitForExit(Seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The state is checked before the clock, so even a zero timeout notices a child that has already
  // ended.
  for (;;) {
    reapIfEnded(false);
    if (status_ || pid_ <= 0) return status_;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ChildProcess::stop(Seconds grace) {
  if (pid_ <= 0) return;
  if (running()) {
    // A negative pid addresses the whole process group.
    kill(-pid_, SIGTERM);
    if (!waitForExit(grace)) {
      kill(-pid_, SIGKILL);
      // Blocking is acceptable here because SIGKILL cannot be caught or ignored.
      reapIfEnded(true);
    }
  }
  // Whatever the child started and left behind in its group goes too. The
  // group's number cannot have been taken by anyone else while members remain.
  kill(-pid_, SIGKILL);
}

std::string describeWaitStatus(int status) {
  // -1 is reapIfEnded's own marker, not a real wait status. On Linux a raw 256 reads as exit
  // status 1, and a raw 9 as killed by signal 9.
  if (status == -1) return "unknown status";
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

bool exitedWith(const std::optional<int>& status, int code) {
  return status && *status != -1 && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

std::string CommandResult::describe() const {
  std::string text = finished ? describeWaitStatus(status) : std::string("did not finish in time");
  if (!err.empty()) text += "; stderr: " + err;
  return text;
}

CommandResult runCommand(const std::vector<std::string>& argv,
                         const EnvironmentChanges& environment, Seconds timeout,
                         const std::string& workingDirectory) {
  CommandResult result;
  Pipe out;
  Pipe err;
  if (!out.valid() || !err.valid()) {
    result.err = "pipe failed";
    return result;
  }
  SpawnOptions options;
  options.argv = argv;
  options.environment = environment;
  options.workingDirectory = workingDirectory;
  options.stdoutFd = out.writeFd();
  options.stderrFd = err.writeFd();
  ChildProcess child(options);
  // The parent's write ends must go, or the reads below would never reach end of file.
  out.closeWrite();
  err.closeWrite();
  if (!child.valid()) {
    result.err = child.error();
    return result;
  }
  const auto deadline = Clock::now() + timeout;
  pollfd fds[2] = {{out.readFd(), POLLIN, 0}, {err.readFd(), POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    // Both pipes are watched together so that a child filling one is not stuck while the other is
    // being read.
    const int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left, 100)));
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips negative descriptors, so a finished stream is left out while the other
        // continues.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // Leaves at least half a second to exit after closing the outputs, even if they closed just
  // before the deadline.
  const auto left = std::max(Seconds(0.5), Seconds(deadline - Clock::now()));
  if (open == 0) {
    if (auto status = child.waitForExit(left)) {
      result.finished = true;
      result.status = *status;
    }
  }
  child.stop();
  return result;
}

Pipe::Pipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) == 0) {
    readFd_ = fds[0];
    writeFd_ = fds[1];
  }
}

Pipe::~Pipe() {
  closeRead();
  closeWrite();
}

void Pipe::closeRead() {
  // Resetting to -1 makes a second close harmless; otherwise it could hit an unrelated file that
  // had since been given the same number.
  if (readFd_ >= 0) close(readFd_);
  readFd_ = -1;
}

void Pipe::closeWrite() {
  if (writeFd_ >= 0) close(writeFd_);
  writeFd_ = -1;
}

int Pipe::releaseRead() {
  // The destructor then finds -1 and leaves the descriptor open, so the caller must close it.
  return std::exchange(readFd_, -1);
}

int Pipe::releaseWrite() {
  return std::exchange(writeFd_, -1);
}

}  // namespace planwright::e2e
