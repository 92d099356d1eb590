#include "optimizer/check.h"

#include <cstdio>
#include <cstdlib>

namespace planwright {

// Flushes pending standard output before the message, then aborts without running exit handlers.
void failCheck(const char* assertionText) {
  std::fflush(stdout);
  std::fprintf(stderr, "Assertion failed: %s\n", assertionText);
  std::abort();
}

}  // namespace planwright
