// Runs measurements each in a child process of its own with a wall-time
// budget, a few at a time: a run that overruns its budget is stopped and
// reported as timed out, one that dies (an abort, a crash) as crashed, and
// neither takes the benchmark down with it. Results come back as plain,
// trivially copyable structs through a pipe.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace planwright::bench {

enum class JobEnd { Finished, TimedOut, Crashed };

const char* jobEndName(JobEnd end);

struct ByteJob {
  std::function<std::string()> work;  // runs in the child
  double budgetSeconds = 0.0;
  std::string label;  // for the progress lines on standard error
};

struct ByteJobResult {
  JobEnd end = JobEnd::Crashed;
  double wallSeconds = 0.0;
  std::string bytes;
  std::string directory;  // the child's working directory, left in place
};

// At most `parallel` children at once; results in the order of the jobs.
std::vector<ByteJobResult> runByteJobs(const std::vector<ByteJob>& jobs, int parallel);

template <class T>
struct Job {
  std::function<T()> work;
  double budgetSeconds = 0.0;
  std::string label;
};

template <class T>
struct JobResult {
  JobEnd end = JobEnd::Crashed;
  double wallSeconds = 0.0;
  T value{};  // meaningful when end is Finished
  std::string directory;
};

template <class T>
std::vector<JobResult<T>> runJobs(const std::vector<Job<T>>& jobs, int parallel) {
  static_assert(std::is_trivially_copyable_v<T>, "results cross a pipe as bytes");
  std::vector<ByteJob> raw;
  for (const Job<T>& j : jobs) {
    raw.push_back({[work = j.work] {
                     const T value = work();
                     return std::string(reinterpret_cast<const char*>(&value), sizeof value);
                   },
                   j.budgetSeconds, j.label});
  }
  std::vector<JobResult<T>> results;
  for (const ByteJobResult& r : runByteJobs(raw, parallel)) {
    JobResult<T> out;
    out.end = r.end;
    out.wallSeconds = r.wallSeconds;
    out.directory = r.directory;
    if (r.end == JobEnd::Finished && r.bytes.size() == sizeof(T)) {
      std::memcpy(&out.value, r.bytes.data(), sizeof(T));
    } else if (r.end == JobEnd::Finished) {
      out.end = JobEnd::Crashed;  // the child ended without its whole result
    }
    results.push_back(out);
  }
  return results;
}

// Copies text into a fixed buffer, cut to fit, always terminated.
template <std::size_t N>
void copyText(char (&buffer)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace planwright::bench
