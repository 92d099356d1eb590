// The whole topology search: GAlib's parallel (deme) genetic algorithm on
// BuildingGenome with topologyFitness. It saves the ten best topologies as
// GA0.top ... GA9.top, reports the best on the console and in "gasoln" and
// leaves GAlib's score file "bog.dat".
//
// Two modes. SearchMode::AsSpecified runs every generation and leaves the
// best topology in the building as point rooms joined by accessways.
// SearchMode::Plans, the default, also saves each saved topology's layout as
// GA<k>.plan, ranked by the layouts' objective totals (GA0.plan the lowest),
// repairs stagnating demes, starts again with a derived seed when no
// feasible topology appears by a generation bound, ends once the layout
// budget is spent or its cap on layouts attempted is reached, and leaves
// GA0.plan's layout in the building.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "topology/building_genome.h"
#include "topology/topology_fitness.h"

namespace planwright::topology {

constexpr int kDefaultGenerations = 50000;
constexpr int kDefaultPopulationSize = 100;  // of each of GAlib's ten populations
constexpr int kBestTopologyCount = 10;
// GAlib's deme GA keeps the best genome of each of its ten populations in one
// population of the run's population size: a smaller size overruns it.
constexpr int kMinPopulationSize = 10;
// The largest population the search takes: about 120 MB of genomes. Beyond
// it the machine's memory, not the search, sets the end.
constexpr int kMaxPopulationSize = 10000;
constexpr int kScoreFlushFrequency = 10;
constexpr double kReplacementPercentage =
    0.9;  // set as the search always has; the deme GA ignores it
constexpr float kSigmaTruncationMultiplier = 1.0f;

// A deme whose best stays infeasible this many generations gets a repair.
constexpr int kStagnationGenerations = 2000;
// An attempt with no feasible topology by this generation starts again.
constexpr int kRestartGeneration = 15000;

// An attempt whose layouts all failed, this many of them, starts again: its
// feasible topologies are of a kind the optimizer cannot lay out.
constexpr int kFailedLayoutsBeforeRestart = 20;

enum class SearchMode { Plans, AsSpecified };

// What a caller watching the search sees once a generation.
struct GenerationView {
  int generation = 0;
  int generations = 0;
  float bestScore = 0.0f;
};
// Called between generations; false ends the search there, and its outputs
// are written for the generations done.
using GenerationStep = std::function<bool(const GenerationView&)>;

struct TopologySearchOptions {
  int generations = kDefaultGenerations;
  int populationSize = kDefaultPopulationSize;  // brought into kMin/kMaxPopulationSize
  unsigned seed = 0;                            // 0: GAlib seeds from the clock
  std::FILE* progressOut = stderr;              // null: no progress lines
  GenerationStep betweenGenerations;            // empty: run every generation
  SearchMode mode = SearchMode::Plans;
  int stagnationGenerations = kStagnationGenerations;  // plans only
  int restartGeneration = kRestartGeneration;          // plans only; see restartGenerationFor
  int layoutAttempts = kMaxLayoutAttempts;   // plans only: the cap on layouts attempted in the run
  const TopologyProgram* program = nullptr;  // null: the built-in example
};

// One of the best topologies as saved to GA<rank>.top.
struct SavedTopology {
  float score = 0.0f;
  TopologyCounters counters;
  bool written = false;  // false when its file could not be saved (said so)
  // Its layout, saved as GA<rank>.plan (plans only).
  bool planned = false;
  bool planWritten = false;  // false when the plan file could not be saved (said so)
  double planObjective = 0.0;
  int planViolations = 0;
};

// Why the search ended.
enum class SearchEnd { Generations, Stopped, LayoutBudgetSpent, LayoutAttemptsSpent };

struct TopologySearchResult {
  float bestScore = 0.0f;
  int unwrittenFiles = 0;  // output files that could not be written (each said so)
  int savedCount = 0;      // entries of saved, best first
  std::array<SavedTopology, kBestTopologyCount> saved{};
  SearchEnd end = SearchEnd::Generations;
  int generations = 0;               // run over all attempts
  int restarts = 0;                  // attempts begun again for want of a feasible topology
  int repairs = 0;                   // repaired genomes put into the demes
  int firstFeasibleGeneration = -1;  // -1: no feasible topology
  int layoutsAttempted = 0;          // over all attempts
  int layoutsFeasible = 0;           // all in the last attempt: a restart follows none
};

// GA0.top for the best topology, GA1.top for the next, ...
std::string topologyFileName(int rank);
// GA0.plan for the layout of GA0.top, ...
std::string planFileName(int rank);

// The seed of the attempt after `attempt` attempts of a run seeded with seed:
// a different generator state each time, the same for the same seed.
unsigned restartSeed(unsigned seed, int attempt);

// The generation by which an attempt on a program of `rooms` rooms must
// reach a feasible topology: `bound` up to the example's size, shortened in
// proportion above it. A larger program's generations cost more, and its
// attempts that reach one do so early (at 30 rooms all by generation 10,300,
// of 15,000) while those still short then stay stuck: a sooner restart gives
// the run more attempts.
int restartGenerationFor(int bound, int rooms);

// Runs the search on state.building.
// Resets the state's layout counts first. A seed other than 0 restarts
// GAlib's generator from it, so the same seed gives the same outputs (given
// the same optimizer state and building at the start).
TopologySearchResult runTopologySearch(TopologySearchState& state,
                                       const TopologySearchOptions& options = {});

}  // namespace planwright::topology
