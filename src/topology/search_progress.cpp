/*
 * Prints the progress line from inside the termination test and works out its time left.
 * terminateWithProgress fills a sample from the search state and passes it to estimateSecondsLeft;
 * with no progress object or output stream it runs only GAlib's own test.
 */
#include "topology/search_progress.h"

#include <algorithm>

#include <ga/GAStatistics.h>

#include "topology/topology_fitness.h"

namespace planwright::topology {

double estimateSecondsLeft(const ProgressSample& s) {
  const int remaining = std::max(0, s.generations - s.generation);
  if (s.generation <= 0 || remaining == 0) return 0.0;
  // The time outside layouts is spread over all generations so far; the early return above keeps
  // the divisor from being 0.
  const double otherPerGeneration =
      std::max(0.0, s.elapsed - s.layoutSeconds) / static_cast<double>(s.generation);
  double layoutsLeft = 0.0;
  if (s.recentGenerations > 0) {
    layoutsLeft = static_cast<double>(s.recentLayouts) / s.recentGenerations * remaining;
  }
  if (s.layoutsFeasible >= kMaxFeasibleDesigns) {
    layoutsLeft = 0.0;
  } else if (s.layoutsFeasible > 0) {
    const double feasibleShare = static_cast<double>(s.layoutsFeasible) / s.layoutsAttempted;
    // With 4 feasible of 10 attempts the share is 0.4, so 2 designs still wanted mean 5 layouts at
    // most.
    layoutsLeft = std::min(layoutsLeft, (kMaxFeasibleDesigns - s.layoutsFeasible) / feasibleShare);
  }
  const double perLayout = s.layoutsAttempted > 0 ? s.layoutSeconds / s.layoutsAttempted : 0.0;
  return otherPerGeneration * remaining + layoutsLeft * perLayout;
}

GABoolean terminateWithProgress(GAGeneticAlgorithm& ga) {
  auto* progress = static_cast<SearchProgress*>(ga.userData());
  const int generation = ga.generation();
  if (progress != nullptr && progress->out != nullptr && generation > 0 &&
      generation % kProgressInterval == 0) {
    const TopologySearchState& state = *progress->state;
    ProgressSample s;
    s.generation = generation;
    s.generations = progress->generations;
    s.elapsed = state.clock() - progress->start;
    s.layoutSeconds = state.layoutSeconds;
    s.layoutsAttempted = state.layoutsAttempted;
    s.layoutsFeasible = state.feasibleDesignCount;
    // The differences must be taken before the marks move below. At generation 300 with the last
    // line at 200, this is 100.
    s.recentGenerations = generation - progress->lineGeneration;
    s.recentLayouts = state.layoutsAttempted - progress->lineLayouts;
    progress->lineGeneration = generation;
    progress->lineLayouts = state.layoutsAttempted;
    std::fprintf(progress->out,
                 "topology: generation %d of %d, best %g, feasible designs %d, layouts attempted "
                 "%d (%.1f s), elapsed %.1f s, about %.1f s left\n",
                 generation, progress->generations, static_cast<double>(ga.statistics().maxEver()),
                 s.layoutsFeasible, s.layoutsAttempted, s.layoutSeconds, s.elapsed,
                 estimateSecondsLeft(s));
  }
  return GAGeneticAlgorithm::TerminateUponGeneration(ga);
}

}  // namespace planwright::topology
