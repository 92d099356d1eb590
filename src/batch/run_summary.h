// summary.csv: one line per exploration pass (or per saved topology), which
// a sweep over many seeds merges into one ranked table. Lines are appended
// whole, so a reader that looks while a run goes on never sees half a line.
#pragma once

#include <optional>
#include <string>

namespace planwright::batch {

constexpr const char* kSummaryFile = "summary.csv";
constexpr const char* kSummaryHeader = "pass,seed,status,objective,violated,file\n";

struct SummaryRow {
  int pass = 0;
  unsigned seed = 0;
  std::string status;
  // Of the saved design; absent when the pass saved none.
  std::optional<double> objective;
  std::optional<int> violated;
  std::string file;  // relative to the summary's folder; empty when none
};

// The row as one CSV line, ending in a line break.
std::string summaryLine(const SummaryRow& row);

// Creates or empties the summary at path and writes its header. False, after
// one line on standard error, when it cannot be written.
bool startSummary(const char* path);

// Appends the row with a single write to the file opened for appending.
// False, after one line on standard error, when it cannot be written whole.
bool appendSummaryRow(const char* path, const SummaryRow& row);

}  // namespace planwright::batch
