// What the plan-making search does between generations, beyond the progress
// line: it repairs the demes' best topologies when the search stagnates
// short of a feasible one, gives up an attempt that reached no feasible
// topology by a generation bound or whose layouts all failed (the caller
// restarts it with another seed),
// and ends the run once the layout budget is spent, when no later generation
// can change what the run saves, or once its cap on layouts attempted is
// reached, so a program whose layouts keep failing still ends.
#pragma once

#include <ga/GABaseGA.h>

#include "topology/search_progress.h"

namespace planwright::topology {

struct TopologySearchOptions;

// Why an attempt of the search ended.
enum class AttemptEnd {
  Generations,
  Watcher,
  NoFeasibleTopology,
  LayoutBudgetSpent,
  LayoutAttemptsSpent,
  NoFeasibleLayout
};

struct SearchWatch {
  SearchProgress* progress = nullptr;
  const TopologySearchOptions* options = nullptr;
  bool makesPlans = false;    // false: the search as it always ran, progress only
  int generationsBefore = 0;  // of earlier attempts of this run
  int restartGeneration = 0;  // of each attempt, for the run's program
  int layoutsBefore = 0;      // attempted by earlier attempts of this run
  // Stagnation: the best score and the generation it last rose.
  float best = 0.0f;
  int bestSince = 0;
  bool anyScore = false;
  int repairs = 0;                   // repaired genomes put into demes
  int firstFeasibleGeneration = -1;  // over the whole run; -1: none yet
  AttemptEnd end = AttemptEnd::Generations;
};

// GAlib's terminator; the algorithm is a GADemeGA and its user data the
// run's SearchWatch.
GABoolean terminateWatched(GAGeneticAlgorithm& ga);

}  // namespace planwright::topology
