// The console report of a failed save, for the optimizer's and the batch
// tool's saves. With the reports of reports.cpp it is the model's only
// writing to the console; the saves themselves print nothing.
#include <cstdio>

#include "model/design_file.h"
#include "model/file_replace.h"

namespace planwright {

void reportSaveFailure(const char* fileName, const SaveResult& r) {
  std::fflush(stdout);
  std::fprintf(stderr, "\nERROR: %s\n", saveFailureText(fileName, r).c_str());
  std::fflush(stderr);
}

bool saveDesignReported(const char* fileName, const Building& b) {
  const SaveResult r = saveDesignFile(fileName, b);
  if (!r.saved()) reportSaveFailure(fileName, r);
  return r.saved();
}

}  // namespace planwright
