#include "topology/topology_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <ga/GADemeGA.h>
#include <ga/GAParameter.h>
#include <ga/GAPopulation.h>
#include <ga/GASStateGA.h>
#include <ga/GAScaling.h>
#include <ga/gaerror.h>
#include <ga/garandom.h>

#include "model/design_file.h"
#include "model/file_replace.h"
#include "optimizer/reported_save.h"
#include "topology/building_genome.h"
#include "topology/genome_building.h"
#include "topology/plan_archive.h"
#include "topology/score_file.h"
#include "topology/search_progress.h"
#include "topology/search_watch.h"
#include "topology/topology_report.h"

namespace planwright::topology {

namespace {

constexpr const char* kScoreFile = "bog.dat";
constexpr const char* kReportFile = "gasoln";

// GAlib's steady-state defaults with the search's own settings, set in this
// order.
void fillParameters(GAParameterList& params, const TopologySearchOptions& options) {
  GASteadyStateGA::registerDefaultParameters(params);
  params.set(gaNscoreFilename, kScoreFile);
  params.set(gaNflushFrequency, kScoreFlushFrequency);
  params.set(gaNpReplacement, kReplacementPercentage);
  params.set(gaNpopulationSize,
             std::clamp(options.populationSize, kMinPopulationSize, kMaxPopulationSize));
  params.set(gaNnGenerations, options.generations);
  params.set(gaNnBestGenomes, kBestTopologyCount);
}

// One topology file, said on the console when it cannot be written.
bool saveTopologyFile(int rank, const BuildingGenome& g, Building& b, int& unwritten) {
  toBuilding(g, b);
  const std::string name = topologyFileName(rank);
  if (saveDesignReported(name.c_str(), b)) return true;
  std::printf("\n\nCould not write the topology file %s.\n", name.c_str());
  ++unwritten;
  return false;
}

// The best topologies of the run, best first, each as the building toBuilding
// makes; result receives their scores and counters.
void saveBestTopologies(const GADemeGA& ga, BuildingGenome& genome, Building& b,
                        TopologySearchResult& result) {
  GAPopulation best(ga.statistics().bestPopulation());
  best.sort(gaTrue, GAPopulation::RAW);
  const int count = best.size() < kBestTopologyCount ? best.size() : kBestTopologyCount;
  for (int i = 0; i < count; ++i) {
    genome.copy(best.individual(static_cast<unsigned>(i), GAPopulation::RAW));
    result.saved[static_cast<std::size_t>(i)] = SavedTopology{genome.score(), genome.counters};
    result.saved[static_cast<std::size_t>(i)].written =
        saveTopologyFile(i, genome, b, result.unwrittenFiles);
  }
  result.savedCount = count;
}

// The ranks of the plan-making search: the laid-out plans by their objective
// totals, then, while there are fewer than ten, GAlib's best topologies that
// were not laid out, by score.
struct RankedTopology {
  const BuildingGenome* genome;
  float score;
  const LaidOutPlan* plan;  // null: not laid out
};

std::vector<RankedTopology> rankTopologies(const GAPopulation& best, const PlanArchive& plans) {
  std::vector<RankedTopology> ranks;
  for (const LaidOutPlan* p : plans.ranked(kBestTopologyCount)) {
    ranks.push_back({p->genome.get(), static_cast<float>(kLaidOutScore - p->objective), p});
  }
  for (int i = 0; i < best.size() && static_cast<int>(ranks.size()) < kBestTopologyCount; ++i) {
    const auto& g = static_cast<const BuildingGenome&>(
        best.individual(static_cast<unsigned>(i), GAPopulation::RAW));
    // A laid-out score the archive lacks is a clone of one of its layouts.
    if (g.score() > 0.0f || plans.holds(g)) continue;
    ranks.push_back({&g, g.score(), nullptr});
  }
  return ranks;
}

// GA<k>.top and, for a laid-out topology, GA<k>.plan; a plan file of an
// earlier run at a rank without a plan is removed, so no file misleads.
void savePlans(const GADemeGA& ga, const PlanArchive& plans, BuildingGenome& genome, Building& b,
               TopologySearchResult& result) {
  GAPopulation best(ga.statistics().bestPopulation());
  best.sort(gaTrue, GAPopulation::RAW);
  const std::vector<RankedTopology> ranks = rankTopologies(best, plans);
  for (std::size_t k = 0; k < ranks.size(); ++k) {
    const RankedTopology& r = ranks[k];
    const int rank = static_cast<int>(k);
    SavedTopology& saved = result.saved[k];
    saved = SavedTopology{r.score, r.genome->counters};
    saved.written = saveTopologyFile(rank, *r.genome, b, result.unwrittenFiles);
    const std::string name = planFileName(rank);
    if (r.plan == nullptr) {
      std::remove(name.c_str());
      continue;
    }
    restoreSnapshot(r.plan->layout, b);
    saved.planned = true;
    saved.planObjective = r.plan->objective;
    saved.planViolations = r.plan->violated;
    saved.planWritten = saveDesignReported(name.c_str(), b);
    if (!saved.planWritten) {
      std::printf("\n\nCould not write the plan file %s.\n", name.c_str());
      ++result.unwrittenFiles;
    }
  }
  for (std::size_t k = ranks.size(); k < kBestTopologyCount; ++k) {
    std::remove(planFileName(static_cast<int>(k)).c_str());
  }
  result.savedCount = static_cast<int>(ranks.size());
  // The report and the building follow GA0.
  if (!ranks.empty()) genome.copy(*ranks[0].genome);
  result.bestScore = ranks.empty() ? 0.0f : ranks[0].score;
}

// The console copy always appears; the file copy replaces the old one whole,
// as a design file does, and its loss is said on the console and on stderr.
// The plan-making search closes it with how the run ended.
int writeReports(const BuildingGenome& genome, float score, const LayoutCounts& layouts,
                 const std::string& ending) {
  std::ostringstream text;
  writeTopologyReport(genome, score, layouts, text);
  text << ending;
  const std::string report = text.str();
  std::cout << report;
  const SaveResult saved = replaceFile(kReportFile, [&report](std::FILE* f) {
    return std::fwrite(report.data(), 1, report.size(), f) == report.size();
  });
  if (!saved.saved()) {
    std::cout.flush();
    std::printf("\n\nCould not write the report file %s.\n", kReportFile);
    reportSaveFailure(kReportFile, saved);
    return 1;
  }
  return 0;
}

// GAlib says on standard error when it cannot open the score file, and
// nothing when its writes fail; the file read back tells both.
int checkScoreFile(const GAStatistics& stats, bool openFailed) {
  std::string why = scoreFileFault(kScoreFile, {stats.generation(), stats.scoreFrequency()});
  // An older run's whole file may still be there.
  if (why.empty() && openFailed) why = "GAlib could not open it (its message is above)";
  if (why.empty()) return 0;
  std::fflush(stdout);
  std::printf("\n\nCould not write the score file %s.\n", kScoreFile);
  std::fflush(stdout);
  std::fprintf(stderr, "\nERROR: Could not save %s: %s\n", kScoreFile, why.c_str());
  return 1;
}

}  // namespace

std::string topologyFileName(int rank) {
  return "GA" + std::to_string(rank) + ".top";
}

std::string planFileName(int rank) {
  return "GA" + std::to_string(rank) + ".plan";
}

unsigned restartSeed(unsigned seed, int attempt) {
  if (seed == 0 || attempt == 0) return seed;
  // A step of the golden ratio through the seeds; never 0, which would hand
  // the choice back to the clock.
  const unsigned derived = seed + 0x9e3779b9u * static_cast<unsigned>(attempt);
  return derived == 0 ? 1 : derived;
}

int restartGenerationFor(int bound, int rooms) {
  if (rooms <= kRoomCount) return bound;
  return static_cast<int>(static_cast<long long>(bound) * kRoomCount / rooms);
}

namespace {

std::string runEnding(const TopologySearchResult& r) {
  std::ostringstream os;
  os << "\nGenerations run:\n" << r.generations << std::endl;
  if (r.end == SearchEnd::LayoutBudgetSpent) {
    os << "\nThe layout budget was spent: no later generation could change the results."
       << std::endl;
  }
  if (r.end == SearchEnd::LayoutAttemptsSpent) {
    os << "\nThe layout attempts were spent: " << r.layoutsAttempted
       << " layouts attempted in the run, " << r.layoutsFeasible
       << " of them feasible; the search laid out no more." << std::endl;
  }
  os << "\nRestarts:\n" << r.restarts << std::endl;
  os << "\nPlans saved:\n";
  int planned = 0;
  for (int k = 0; k < r.savedCount; ++k) planned += r.saved[static_cast<std::size_t>(k)].planned;
  os << planned << std::endl;
  return os.str();
}

void resetCounts(TopologySearchState& state) {
  state.feasibleDesignCount = 0;
  state.layoutsAttempted = 0;
  state.layoutsReused = 0;
  state.layoutSeconds = 0.0;
  state.longestLayoutSeconds = 0.0;
}

// One attempt: a fresh GADemeGA, evolved until its terminator ends it. The
// outputs come from the last attempt's statistics, so the caller gets it.
std::unique_ptr<GADemeGA> runAttempt(BuildingGenome& genome, const TopologySearchOptions& options,
                                     int generations, unsigned seed, SearchWatch& watch) {
  GAParameterList params;
  TopologySearchOptions attempt = options;
  attempt.generations = generations;
  fillParameters(params, attempt);
  auto ga = std::make_unique<GADemeGA>(genome);
  ga->parameters(params);
  GASigmaTruncationScaling scaling(kSigmaTruncationMultiplier);
  ga->scaling(scaling);
  ga->userData(&watch);
  ga->terminator(terminateWatched);
  // GAlib keeps its generator running when asked for the seed it already
  // has; restarting it makes a second run with one seed repeat the first.
  if (seed != 0) GAResetRNG(seed);
  gaErrMsg[0] = '\0';  // GAlib's last error, which names the function that failed
  ga->evolve(seed);
  return ga;
}

}  // namespace

TopologySearchResult runTopologySearch(TopologySearchState& state,
                                       const TopologySearchOptions& options) {
  TopologySearchResult result;
  Building& b = state.building;
  const bool makesPlans = options.mode == SearchMode::Plans;

  BuildingGenome genome(topologyFitness, &state,
                        options.program != nullptr ? *options.program : builtInProgram());
  resetCounts(state);
  state.layoutAttemptLimit = makesPlans ? options.layoutAttempts : kNoLayoutAttemptLimit;
  PlanArchive plans;
  state.plans = makesPlans ? &plans : nullptr;
  LayoutMemo memo;
  state.memo = makesPlans ? &memo : nullptr;

  SearchProgress progress{&state, options.progressOut, options.generations, state.clock()};
  SearchWatch watch;
  watch.progress = &progress;
  watch.options = &options;
  watch.makesPlans = makesPlans;
  watch.restartGeneration = restartGenerationFor(options.restartGeneration, genome.roomCount());
  std::unique_ptr<GADemeGA> ga;
  for (int attempt = 0;; ++attempt) {
    watch.end = AttemptEnd::Generations;
    watch.anyScore = false;
    // The cap holds for the whole run, so restarts for failed layouts end too.
    if (makesPlans) state.layoutAttemptLimit = options.layoutAttempts - watch.layoutsBefore;
    const int left = options.generations - watch.generationsBefore;
    ga = runAttempt(genome, options, left, restartSeed(options.seed, attempt), watch);
    watch.generationsBefore += ga->generation();
    const bool restarts =
        watch.end == AttemptEnd::NoFeasibleTopology || watch.end == AttemptEnd::NoFeasibleLayout;
    if (!restarts || watch.generationsBefore >= options.generations) break;
    ++result.restarts;
    watch.layoutsBefore += state.layoutsAttempted;
    resetCounts(state);
  }
  state.plans = nullptr;
  state.memo = nullptr;
  result.unwrittenFiles +=
      checkScoreFile(ga->statistics(), std::strstr(gaErrMsg, "writeScores") != nullptr);
  result.generations = watch.generationsBefore;
  result.repairs = watch.repairs;
  result.firstFeasibleGeneration = watch.firstFeasibleGeneration;
  if (watch.end == AttemptEnd::Watcher) result.end = SearchEnd::Stopped;
  if (watch.end == AttemptEnd::LayoutBudgetSpent) result.end = SearchEnd::LayoutBudgetSpent;
  if (watch.end == AttemptEnd::LayoutAttemptsSpent) result.end = SearchEnd::LayoutAttemptsSpent;
  result.layoutsAttempted = watch.layoutsBefore + state.layoutsAttempted;
  result.layoutsFeasible = state.feasibleDesignCount;

  if (makesPlans) {
    savePlans(*ga, plans, genome, b, result);
  } else {
    saveBestTopologies(*ga, genome, b, result);
    genome.copy(ga->statistics().bestIndividual(0));
    result.bestScore = genome.score();
  }
  std::fflush(stdout);
  result.unwrittenFiles +=
      writeReports(genome, result.bestScore, {state.layoutsAttempted, state.feasibleDesignCount},
                   makesPlans ? runEnding(result) : std::string());
  toBuilding(genome, b);
  if (makesPlans && result.saved[0].planned) {
    const std::vector<const LaidOutPlan*> best = plans.ranked(1);
    restoreSnapshot(best[0]->layout, b);
  }
  std::cout.flush();
  return result;
}

}  // namespace planwright::topology
