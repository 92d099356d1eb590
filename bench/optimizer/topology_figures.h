// The topology figures: layouts of feasible topologies of the 23-room example
// (how many end feasible, how long each takes) and the time of the full
// default search with its layouts.
#pragma once

#include <string>
#include <vector>

namespace planwright::bench {

struct LayoutAttempt {
  bool laidOut = false;  // the layout ended feasible
  double seconds = 0.0;
};

// Feasible topologies (first-stage score 0): the hand-made one the tests
// use, then each a few score-keeping mutations from the one before, drawn
// from the seed.
struct LayoutFigure {
  int topologies = 0;  // feasible topologies found to lay out
  int attempted = 0;   // layouts that ended within the budget
  int timedOut = 0;
  int feasible = 0;
  double medianSeconds = 0.0;
  double maxSeconds = 0.0;
};

LayoutFigure runLayoutFigure(int topologies, unsigned seed, double budgetSeconds, int parallel);

// The default search (50000 generations, populations of 100) within a
// budget; when it overruns, its own last progress line says where it stood.
struct SearchFigure {
  unsigned seed = 0;
  bool finished = false;
  double seconds = 0.0;
  double budgetSeconds = 0.0;
  int firstLayoutGeneration = -1;  // the generation that first handed a topology to the optimizer
  int layoutsAttempted = 0;
  int layoutsFeasible = 0;
  double layoutSeconds = 0.0;  // all layout attempts together
  double longestLayoutSeconds = 0.0;
  std::string lastProgress;  // the search's latest progress line, if any
};

// Seed 0 lets GAlib seed from the clock, as the default search does.
SearchFigure runSearchFigure(double budgetSeconds, unsigned seed);
// One search per seed, `parallel` at a time, each in a process of its own.
std::vector<SearchFigure> runSearchFigures(const std::vector<unsigned>& seeds, double budgetSeconds,
                                           int parallel);

}  // namespace planwright::bench
