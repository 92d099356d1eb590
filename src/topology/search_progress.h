// Progress of a running search on standard error (standard output carries the
// report): one line every 100 generations with the best score so far, the
// layouts attempted and laid out feasibly, the time spent and an estimate of
// the time left. It rides on GAlib's termination test, which GAlib calls once
// a generation.
#pragma once

#include <cstdio>

#include <ga/GABaseGA.h>

namespace planwright::topology {

struct TopologySearchState;

constexpr int kProgressInterval = 100;  // generations between progress lines

struct SearchProgress {
  const TopologySearchState* state = nullptr;
  std::FILE* out = nullptr;  // null: no progress lines
  int generations = 0;
  double start = 0.0;  // the state's clock when the search began
  // Where the previous line stood: the estimate uses the layout rate since.
  int lineGeneration = 0;
  int lineLayouts = 0;
};

// What the estimate of the time left is made from.
struct ProgressSample {
  int generation = 0;
  int generations = 0;         // of the whole search
  double elapsed = 0.0;        // seconds since the search began
  double layoutSeconds = 0.0;  // of them, in layouts
  int layoutsAttempted = 0;
  int layoutsFeasible = 0;
  int recentGenerations = 0;  // since the previous line
  int recentLayouts = 0;      // layouts attempted in them
};

// Seconds left: the remaining generations at the run's pace outside layouts,
// plus the layouts still to come at their mean duration. Layouts come at the
// recent rate (they begin only once the search reaches feasible topologies),
// and stop once enough have ended feasible that every later score is 0.
double estimateSecondsLeft(const ProgressSample& s);

// GAlib's terminator: GAlib's generation count test, plus the progress line.
// The algorithm's user data must be the run's SearchProgress.
GABoolean terminateWithProgress(GAGeneticAlgorithm& ga);

}  // namespace planwright::topology
