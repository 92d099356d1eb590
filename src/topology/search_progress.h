// Progress of a running search on standard error (standard output carries the
// report): one line every 100 generations with the best score so far, the
// feasible designs laid out, the time spent and an estimate of the time left.
// It rides on GAlib's termination test, which GAlib calls once a generation.
#pragma once

#include <chrono>
#include <cstdio>

#include <ga/GABaseGA.h>

namespace planwright::topology {

struct TopologySearchState;

constexpr int kProgressInterval = 100;  // generations between progress lines

struct SearchProgress {
  const TopologySearchState* state = nullptr;
  std::FILE* out = nullptr;  // null: no progress lines
  int generations = 0;
  std::chrono::steady_clock::time_point start;
};

// GAlib's terminator: GAlib's generation count test, plus the progress line.
// The algorithm's user data must be the run's SearchProgress.
GABoolean terminateWithProgress(GAGeneticAlgorithm& ga);

}  // namespace planwright::topology
