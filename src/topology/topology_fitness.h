// The evaluator that GAlib calls to score a BuildingGenome. A topology with a
// fault scores below 0 (topology_score.h); a feasible one is turned into the
// units of the current building and laid out by the continuous optimizer, and
// then scores 100000 minus the building's objective total, so the search,
// which maximizes, prefers laid-out designs with a lower total.
#pragma once

#include <functional>
#include <limits>

#include <ga/GAGenome.h>

#include "optimizer/optimizer_state.h"
#include "topology/layout_memo.h"
#include "topology/plan_archive.h"
#include "topology/search_clock.h"

namespace planwright::topology {

constexpr int kMaxFeasibleDesigns = 50;  // after this many layouts every score is 0
// Layouts attempted, feasible or not, after which the plan-making search lays
// out no more: a program whose layouts keep failing never spends the budget
// above. Twice it: the example's runs attempt one or two more than they lay
// out feasibly, so they never come near it.
constexpr int kMaxLayoutAttempts = 2 * kMaxFeasibleDesigns;
constexpr int kNoLayoutAttemptLimit = std::numeric_limits<int>::max();
constexpr int kLayoutIterations = 20;  // iteration bound of each optimizer round
constexpr int kLayoutRounds = 2;
constexpr double kLaidOutScore = 100000.0;
constexpr double kTraceThreshold = 0.999;  // a draw above it prints a trace (1 in 1000)

// What the fitness works on, reached through the genomes' user data (GAlib's
// evaluator receives only the genome). One per search run.
struct TopologySearchState {
  TopologySearchState(OptimizerState& optimizerState, Building& designBuilding)
      : optimizer(optimizerState), building(designBuilding) {}

  // Its solver runs lay each feasible topology out; its random sequence
  // draws the trace.
  OptimizerState& optimizer;
  // Receives each feasible topology, and the best one at the end.
  Building& building;
  // Feasible topologies laid out in this run, and how many end the scoring.
  int feasibleDesignCount = 0;
  int layoutBudget = kMaxFeasibleDesigns;
  // Layouts attempted after which a feasible topology is no longer laid out
  // (it scores 0); the search sets it.
  int layoutAttemptLimit = kNoLayoutAttemptLimit;
  // If set, told of every layout with its score while the building holds it.
  std::function<void(double score)> laidOut;
  // If set, keeps every layout (the plan-making search ranks them at the end).
  PlanArchive* plans = nullptr;
  // If set, a topology laid out before takes that layout's score and counts
  // as a layout again, so the run goes on as if it had been laid out anew.
  LayoutMemo* memo = nullptr;
  // Feasible topologies handed to the optimizer in this run, laid out or not
  // (those of them answered by the memo), and the seconds their layouts took.
  int layoutsAttempted = 0;
  int layoutsReused = 0;
  double layoutSeconds = 0.0;
  double longestLayoutSeconds = 0.0;
  SearchClock clock = steadySeconds;
};

// GAlib's evaluator. The genome's user data must be a TopologySearchState*;
// with null user data only the first stage runs, a
// feasible topology scores 0 as one that could not be laid out, and nothing
// is printed or drawn. Writes the genome's counters, except once the design
// limit is reached.
float topologyFitness(GAGenome& genome);

}  // namespace planwright::topology
