/*
 * Wraps the model's design save so that a failure is printed as well as returned, flushing
 * standard output first to keep the messages in order.
 */
#include "optimizer/reported_save.h"

#include <cstdio>

#include "model/design_file.h"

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
