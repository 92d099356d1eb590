#include "topology/search_progress.h"

#include <ga/GAStatistics.h>

#include "topology/topology_fitness.h"

namespace planwright::topology {

GABoolean terminateWithProgress(GAGeneticAlgorithm& ga) {
  const auto* progress = static_cast<const SearchProgress*>(ga.userData());
  const int generation = ga.generation();
  if (progress != nullptr && progress->out != nullptr && generation > 0 &&
      generation % kProgressInterval == 0) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - progress->start).count();
    const double perGeneration = elapsed / generation;
    const int remaining =
        progress->generations > generation ? progress->generations - generation : 0;
    std::fprintf(progress->out,
                 "topology: generation %d of %d, best %g, feasible designs %d, elapsed %.1f s, "
                 "about %.1f s left\n",
                 generation, progress->generations, static_cast<double>(ga.statistics().maxEver()),
                 progress->state->feasibleDesignCount, elapsed, perGeneration * remaining);
  }
  return GAGeneticAlgorithm::TerminateUponGeneration(ga);
}

}  // namespace planwright::topology
