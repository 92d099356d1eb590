// The QPs of a large program allocate and free several n × n work matrices
// per solve. glibc hands blocks that large to the kernel and back each time
// (mmap, or a trimmed heap top), so every solve pays for page faults and for
// zeroing fresh pages, a fifth of a 50-room run. Keeping freed memory in the
// heap lets the next solve reuse it; the process's peak memory is unchanged.
#pragma once

namespace planwright::fsqp {

// Once per process; later calls do nothing. No effect outside glibc.
void retainFreedHeap();

}  // namespace planwright::fsqp
