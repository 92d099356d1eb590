#include "batch/run_summary.h"

#include <cstdio>

#include "model/file_replace.h"
#include "optimizer/reported_save.h"

namespace planwright::batch {

namespace {

// Appending in place would not do: the kernel makes appended bytes visible a
// page at a time, so a reader could see a line cut at a 4096-byte boundary.
// Replacing the file shows the old text or the new, whole.
bool replaceSummary(const std::string& path, const std::string& text) {
  const SaveResult saved = replaceFile(path.c_str(), [&text](std::FILE* f) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
  });
  if (!saved.saved()) reportSaveFailure(path.c_str(), saved);
  return saved.saved();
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
  return replaceSummary(summary.path, summary.text);
}

bool addSummaryRow(Summary& summary, const SummaryRow& row) {
  summary.text += summaryLine(row);
  return replaceSummary(summary.path, summary.text);
}

}  // namespace planwright::batch
