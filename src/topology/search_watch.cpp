/*
 * Decides after each generation whether the run goes on. terminateWatched asks the progress
 * terminator first, then, for a plan-making run, attemptEnds, and last the caller's
 * betweenGenerations hook. attemptEnds tests the limits on layouts and generations and, when the
 * score stands still below 0, has repairDemes change the populations in place. What must last from
 * one generation to the next is kept in SearchWatch, where these checks also leave the reason for
 * ending.
 */
#include "topology/search_watch.h"

#include <cstdio>
#include <memory>
#include <string>

#include <ga/GADemeGA.h>
#include <ga/GAPopulation.h>
#include <ga/GAStatistics.h>

#include "topology/building_genome.h"
#include "topology/topology_fitness.h"
#include "topology/topology_repair.h"
#include "topology/topology_search.h"

namespace planwright::topology {

namespace {

// Each deme's best topology, repaired, replaces that deme's worst genome.
// GAlib hands out its demes read-only; they are the algorithm's own
// populations, changed here between two of its generations.
int repairDemes(GADemeGA& ga) {
  int repaired = 0;
  for (int i = 0; i < ga.nPopulations(); ++i) {
    auto& deme = const_cast<GAPopulation&>(ga.population(static_cast<unsigned>(i)));
    // In a deme of one the best genome is also the worst, and the repair would replace its own
    // source.
    if (deme.size() < 2) continue;
    // The repair works on a clone, so a deme whose best gains no move stays as it was.
    std::unique_ptr<BuildingGenome> fresh(static_cast<BuildingGenome*>(deme.best().clone()));
    if (repairTopology(*fresh).moves == 0) continue;
    // The deme takes over the released clone and hands back the genome it displaced, which must be
    // deleted here.
    delete deme.replace(fresh.release(), GAPopulation::WORST);
    ++repaired;
  }
  return repaired;
}

void say(const SearchWatch& w, const std::string& what, int generation) {
  if (w.progress->out == nullptr) return;
  std::fprintf(w.progress->out, "topology: generation %d: %s\n", generation, what.c_str());
}

// The plan-making checks; true ends the attempt.
bool attemptEnds(GAGeneticAlgorithm& ga, SearchWatch& w) {
  const int generation = ga.generation();
  // The restart and stagnation bounds count within this attempt, messages and
  // firstFeasibleGeneration over the run: generation 20 after 300 earlier ones is reported as 320.
  const int overall = w.generationsBefore + generation;
  const float best = ga.statistics().maxEver();
  const auto* state = w.progress->state;
  // Faults score below 0, so a best of exactly 0 already means a feasible topology, even if none
  // was laid out.
  if (best >= 0.0f && w.firstFeasibleGeneration < 0) w.firstFeasibleGeneration = overall;
  if (state->feasibleDesignCount >= state->layoutBudget) {
    w.end = AttemptEnd::LayoutBudgetSpent;
    say(w,
        "the layout budget is spent and no later generation can change the results: "
        "the search ends here",
        overall);
    return true;
  }
  const std::string layouts = std::to_string(w.layoutsBefore + state->layoutsAttempted) +
                              " layouts attempted, " + std::to_string(state->feasibleDesignCount) +
                              " of them feasible";
  if (state->layoutsAttempted >= state->layoutAttemptLimit) {
    w.end = AttemptEnd::LayoutAttemptsSpent;
    say(w, layouts + ": the search lays out no more and ends here", overall);
    return true;
  }
  if (state->feasibleDesignCount == 0 && state->layoutsAttempted >= kFailedLayoutsBeforeRestart) {
    w.end = AttemptEnd::NoFeasibleLayout;
    say(w, layouts + ": the search starts again with a seed derived from its own", overall);
    return true;
  }
  // Scores short of feasible are negative and would never beat the initial best of 0, so anyScore
  // lets the first one in.
  if (!w.anyScore || best > w.best) {
    w.anyScore = true;
    w.best = best;
    w.bestSince = generation;
  }
  if (best >= 0.0f) return false;
  if (generation >= w.restartGeneration) {
    w.end = AttemptEnd::NoFeasibleTopology;
    say(w, "no feasible topology yet: the search starts again with a seed derived from its own",
        overall);
    return true;
  }
  if (generation - w.bestSince >= w.options->stagnationGenerations) {
    w.repairs += repairDemes(static_cast<GADemeGA&>(ga));
    // Starting the count anew spaces the repairs: with a stagnation bound of 40 and no better
    // score, a repair at generation 140 is followed by the next at 180.
    w.bestSince = generation;
  }
  return false;
}

}  // namespace

GABoolean terminateWatched(GAGeneticAlgorithm& ga) {
  auto* w = static_cast<SearchWatch*>(ga.userData());
  ga.userData(w->progress);
  const GABoolean done = terminateWithProgress(ga);
  // The watch must be back before any return, as the next call casts the user data to SearchWatch
  // again.
  ga.userData(w);
  if (done == gaTrue) return gaTrue;
  if (w->makesPlans && attemptEnds(ga, *w)) return gaTrue;
  if (!w->options->betweenGenerations) return gaFalse;
  const GenerationView view{w->generationsBefore + ga.generation(), w->options->generations,
                            ga.statistics().maxEver()};
  if (w->options->betweenGenerations(view)) return gaFalse;
  w->end = AttemptEnd::Watcher;
  return gaTrue;
}

}  // namespace planwright::topology
