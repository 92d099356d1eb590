#include "batch/run_summary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace planwright::batch {

namespace {

// One write(2) of the whole text: with O_APPEND the kernel places it at the
// end in one piece, so concurrent readers see either all of it or none.
bool writeWhole(const char* path, int flags, const std::string& text) {
  errno = 0;
  const int fd = ::open(path, flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) {
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot write \"%s\": %s\n", path,
                 errno != 0 ? std::strerror(errno) : "short write");
  }
  return ok;
}

}  // namespace

std::string summaryLine(const SummaryRow& row) {
  char objective[64] = "";
  if (row.objective) std::snprintf(objective, sizeof objective, "%.6f", *row.objective);
  const std::string violated = row.violated ? std::to_string(*row.violated) : "";
  return std::to_string(row.pass) + "," + std::to_string(row.seed) + "," + row.status + "," +
         objective + "," + violated + "," + row.file + "\n";
}

bool startSummary(const char* path) {
  return writeWhole(path, O_TRUNC, kSummaryHeader);
}

bool appendSummaryRow(const char* path, const SummaryRow& row) {
  return writeWhole(path, O_APPEND, summaryLine(row));
}

}  // namespace planwright::batch
