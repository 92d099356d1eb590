// glibc's allocator thresholds raised once, on first use of the QP solver.
#include "fsqp/heap_retention.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace planwright::fsqp {
namespace {

#if defined(__GLIBC__)
// Above the work matrices of the largest design (n ≈ 4,000: 128 MB each).
constexpr int kMmapThreshold = 256 * 1024 * 1024;
// Free memory at the heap's top is returned only beyond this.
constexpr int kTrimThreshold = 1024 * 1024 * 1024;
#endif

}  // namespace

void retainFreedHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
  });
}

}  // namespace planwright::fsqp
