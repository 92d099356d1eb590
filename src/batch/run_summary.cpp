#include "batch/run_summary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace planwright::batch {

namespace {

// Appending in place would not do: the kernel makes appended bytes visible a
// page at a time, so a reader could see a line cut at a 4096-byte boundary.
// A rename replaces the file at once.
bool replaceFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".writing";
  errno = 0;
  std::FILE* f = std::fopen(temporary.c_str(), "w");
  bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f != nullptr && std::fclose(f) != 0) ok = false;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int error = errno;
    std::remove(temporary.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot write \"%s\": %s\n", path.c_str(),
                 error != 0 ? std::strerror(error) : "short write");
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

bool startSummary(Summary& summary, const std::string& path) {
  summary = Summary{path};
  return replaceFile(summary.path, summary.text);
}

bool addSummaryRow(Summary& summary, const SummaryRow& row) {
  summary.text += summaryLine(row);
  return replaceFile(summary.path, summary.text);
}

}  // namespace planwright::batch
