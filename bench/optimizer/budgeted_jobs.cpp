/*
 * Forks a child for each job and gathers its result bytes through a pipe, keeping a limited number
 * running together. The parent polls the read ends: a closed pipe means the child is done, and a
 * child past its budget is killed. Either way it is reaped, and its result goes into the slot of
 * its job, so results keep the job order whatever order the children end in.
 */
#include "budgeted_jobs.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace planwright::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The parent's hold on one child: pid and fd stay open until finish reaps the one and closes the
// other.
struct Running {
  std::size_t job = 0;
  std::string directory;
  pid_t pid = -1;
  int fd = -1;
  Clock::time_point start;
  std::string bytes;
};

// A pipe may accept only part of a large result, hence the loop. An error ends it early, which
// runJobs notices by the byte count.
void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The child, in a working directory of its own (solver runs save their
// layouts there): the work, its result on the pipe, and out without running
// the parent's exit handlers or flushing its copies of the parent's buffers.
[[noreturn]] void runChild(const ByteJob& job, const std::string& directory, int fd) {
  // mkdir also fails when the directory exists, so a job doesn't run among old files; it exits
  // with 1 and counts as crashed.
  if (mkdir(directory.c_str(), 0755) != 0 || chdir(directory.c_str()) != 0) _exit(1);
  const std::string bytes = job.work();
  // _exit leaves stdio buffers unwritten, so what the work printed is flushed here.
  std::fflush(stdout);
  writeAll(fd, bytes);
  close(fd);
  _exit(0);
}

// Directories are numbered over the whole benchmark run.
std::string nextDirectory() {
  static int count = 0;
  return "job" + std::to_string(++count);
}

bool start(const std::vector<ByteJob>& jobs, std::size_t k, Running& r) {
  const std::string directory = nextDirectory();
  int fds[2];
  if (pipe(fds) != 0) return false;
  // Text still buffered at the fork would be copied into the child and printed a second time by
  // its own flush.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    runChild(jobs[k], directory, fds[1]);
  }
  // While the parent held this write end open, the pipe would never report its end and drain could
  // not return true.
  close(fds[1]);
  r = Running{k, directory, pid, fds[0], Clock::now(), {}};
  std::fprintf(stderr, "  start %s\n", jobs[k].label.c_str());
  return true;
}

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Reads what the child has written; true once the pipe is closed.
bool drain(Running& r) {
  char buffer[4096];
  // One read per poll pass, so a child with much to say doesn't hold up the others. A read error
  // counts as closed, like the end of the pipe.
  const ssize_t n = read(r.fd, buffer, sizeof buffer);
  if (n > 0) {
    r.bytes.append(buffer, static_cast<std::size_t>(n));
    return false;
  }
  return true;
}

ByteJobResult finish(Running& r, bool timedOut) {
  // The kill must come before waitpid, which blocks until the child has ended.
  if (timedOut) kill(r.pid, SIGKILL);
  int status = 0;
  waitpid(r.pid, &status, 0);
  close(r.fd);
  ByteJobResult out;
  out.wallSeconds = secondsSince(r.start);
  out.bytes = std::move(r.bytes);
  out.directory = r.directory;
  const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  out.end = timedOut ? JobEnd::TimedOut : clean ? JobEnd::Finished : JobEnd::Crashed;
  return out;
}

}  // namespace

const char* jobEndName(JobEnd end) {
  switch (end) {
    case JobEnd::Finished:
      return "finished";
    case JobEnd::TimedOut:
      return "timed out";
    case JobEnd::Crashed:
      return "crashed";
  }
  return "?";
}

std::vector<ByteJobResult> runByteJobs(const std::vector<ByteJob>& jobs, int parallel) {
  std::vector<ByteJobResult> results(jobs.size());
  std::vector<Running> running;
  std::size_t next = 0;
  const std::size_t slots = parallel < 1 ? 1 : static_cast<std::size_t>(parallel);
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && running.size() < slots) {
      Running r;
      if (start(jobs, next, r)) {
        running.push_back(std::move(r));
      } else {
        results[next].end = JobEnd::Crashed;  // could not even start
      }
      ++next;
    }
    std::vector<pollfd> fds;
    for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
    // The 200 ms limit wakes the loop even when no child writes, so that budgets are still
    // checked.
    poll(fds.data(), fds.size(), 200);
    for (std::size_t i = 0; i < running.size();) {
      Running& r = running[i];
      const bool overrun = secondsSince(r.start) > jobs[r.job].budgetSeconds;
      const bool readable = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
      const bool closed = readable && drain(r);
      if (!closed && !overrun) {
        ++i;
        continue;
      }
      // A pipe found closed in the same pass as the overrun counts as an ending of the child's
      // own, not a timeout.
      results[r.job] = finish(r, !closed);
      std::fprintf(stderr, "  %s %s (%.1f s)\n", jobEndName(results[r.job].end),
                   jobs[r.job].label.c_str(), results[r.job].wallSeconds);
      // Both lists lose entry i together, so fds[i] still belongs to running[i]; i stays put, as
      // the next child has moved into its place.
      running.erase(running.begin() + static_cast<long>(i));
      fds.erase(fds.begin() + static_cast<long>(i));
    }
  }
  return results;
}

}  // namespace planwright::bench
