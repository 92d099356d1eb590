// The clock a topology search reads for its progress line and for the time
// its layouts take: seconds on the steady clock, or a clock a test stands in.
#pragma once

#include <chrono>
#include <functional>

namespace planwright::topology {

using SearchClock = std::function<double()>;

inline double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace planwright::topology
