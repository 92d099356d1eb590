/*
 * Scores one genome in two stages. topologyFitness takes the fault score from scoreTopology, and
 * only a topology at exactly 0 goes on to layOut, which answers from the memo or converts the
 * genome and runs the optimizer. The counters in TopologySearchState are shared by all evaluations
 * of a run, so the same genome can score differently once a limit is reached.
 */
#include "topology/topology_fitness.h"

#include <cstdio>
#include <iostream>

#include "optimizer/random_sequence.h"
#include "optimizer/strategies.h"
#include "topology/building_genome.h"
#include "topology/genome_building.h"
#include "topology/topology_score.h"

namespace planwright::topology {

namespace {

void sayLayout(const TopologySearchState& state) {
  std::printf("%s%i", "\n\nNumber of feasible designs found: ", state.feasibleDesignCount);
}

// Failed layouts are remembered as 0, so only a positive score counts as a feasible design. The
// times, the plan archive and the laidOut callback are left alone.
double remembered(double score, TopologySearchState& state) {
  sayLayout(state);
  ++state.layoutsAttempted;
  ++state.layoutsReused;
  if (score > 0.0) ++state.feasibleDesignCount;
  return score;
}

double remember(const BuildingGenome& g, double score, const TopologySearchState& state) {
  if (state.memo != nullptr) state.memo->add(g, score);
  return score;
}

// The laid-out score of a feasible topology, or 0 when it could not be laid out.
double layOut(const BuildingGenome& g, TopologySearchState& state) {
  if (state.memo != nullptr) {
    if (const std::optional<double> known = state.memo->find(g)) return remembered(*known, state);
  }
  Building& b = state.building;
  // A topology that cannot be converted is neither counted as an attempt nor remembered.
  if (!toBuilding(g, b)) return 0.0;
  sayLayout(state);
  const double start = state.clock();
  const double total =
      optimizeRounds(state.optimizer, b, kLayoutIterations, kLayoutRounds).objective;
  const double seconds = state.clock() - start;
  ++state.layoutsAttempted;
  state.layoutSeconds += seconds;
  if (seconds > state.longestLayoutSeconds) state.longestLayoutSeconds = seconds;
  // A layout cut short by a stop request is no layout.
  if (state.optimizer.stopRequested) return 0.0;
  // The failure is remembered too, so the same genome does not cost another optimizer run.
  if (total < 0.0) return remember(g, 0.0, state);
  ++state.feasibleDesignCount;
  // An objective sum of 250 gives 99750, far above the 0 of a topology without a layout.
  const double score = kLaidOutScore - b.sumObjectives();
  if (state.plans != nullptr) state.plans->add(g, b);
  if (state.laidOut) state.laidOut(score);
  return remember(g, score, state);
}

}  // namespace

float topologyFitness(GAGenome& genome) {
  auto& g = static_cast<BuildingGenome&>(genome);
  auto* state = static_cast<TopologySearchState*>(g.userData());
  if (state != nullptr && state->feasibleDesignCount >= state->layoutBudget) return 0.0f;

  const TopologyScore first = scoreTopology(g);
  g.counters = first.counters;
  double score = first.score;
  if (state == nullptr) {
    return static_cast<float>(score);
  }
  // A faulty topology keeps its negative score; past the attempt limit a feasible one stays at 0.
  if (score == 0.0 && state->layoutsAttempted < state->layoutAttemptLimit) {
    score += layOut(g, *state);
  }

  // Each evaluation that gets here draws one number from the optimizer state's sequence, so
  // skipping the draw would shift the later ones.
  if (randomInRange(state->optimizer.random, 0.0, 1.0) > kTraceThreshold) {
    std::cout << std::endl << "Topology fitness: " << score << std::endl;
  }
  return static_cast<float>(score);
}

}  // namespace planwright::topology
