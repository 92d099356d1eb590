// Counting heap allocations, for the tests that prove a hot path allocates
// nothing. A binary that links counting_new.cpp has its global operator new
// replaced by one that counts; such a binary must not run under
// AddressSanitizer, whose own allocator the replacement would hide.
#pragma once

namespace planwright::testing {

// Allocations through operator new since the program started.
long allocationCount();

}  // namespace planwright::testing
