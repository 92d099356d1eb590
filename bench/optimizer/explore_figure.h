// The exploration figure: planwright-batch explore on the shipped example
// for a number of passes, and how many of the local optima it saved are
// feasible and distinct from one another.
#pragma once

namespace planwright::bench {

// Two saved optima are one when no design variable differs by more than this.
constexpr double kDistinctOptimumFeet = 0.1;

struct ExploreFigure {
  bool loaded = false;  // the example could be read
  int passes = 0;
  int saved = 0;     // auto1, auto2, ...
  int feasible = 0;  // of them
  int distinct = 0;  // feasible ones unlike every earlier feasible one
  double seconds = 0.0;
};

// Runs in the working directory, where the passes save their files.
ExploreFigure runExploreFigure(int passes);

}  // namespace planwright::bench
