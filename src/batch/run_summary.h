// summary.csv: one line per exploration pass (or per saved topology), which
// a sweep over many seeds merges into one ranked table. The file is replaced
// whole after every line, so a reader that looks while a run goes on sees
// the lines so far, never half a line.
#pragma once

#include <optional>
#include <string>

namespace planwright::batch {

constexpr const char* kSummaryFile = "summary.csv";
constexpr const char* kSummaryHeader = "pass,seed,status,objective,violated,file\n";
// The status of an exploration pass whose optimum was found but whose files
// could not all be saved.
constexpr const char* kNotSavedStatus = "NotSaved";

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

// A summary being written: where it goes and its text so far.
struct Summary {
  std::string path;
  std::string text = kSummaryHeader;
};

// Writes the summary at path with its header only, replacing any earlier
// one. False, after one line on standard error, when it cannot be written.
bool startSummary(Summary& summary, const std::string& path);

// Adds the row and replaces the file with the text so far: written to a
// temporary file beside it, then renamed over it. False, after one line on
// standard error, when it cannot be written (the file keeps its last text).
bool addSummaryRow(Summary& summary, const SummaryRow& row);

}  // namespace planwright::batch
