#include "topology/topology_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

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
#include "topology/score_file.h"
#include "topology/search_progress.h"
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
    toBuilding(genome, b);
    const std::string name = topologyFileName(i);
    result.saved[static_cast<std::size_t>(i)].written = saveDesignReported(name.c_str(), b);
    if (!result.saved[static_cast<std::size_t>(i)].written) {
      std::printf("\n\nCould not write the topology file %s.\n", name.c_str());
      ++result.unwrittenFiles;
    }
  }
  result.savedCount = count;
}

// The console copy always appears; the file copy replaces the old one whole,
// as a design file does, and its loss is said on the console and on stderr.
int writeReports(const BuildingGenome& genome, float score, const LayoutCounts& layouts) {
  writeTopologyReport(genome, score, layouts, std::cout);
  std::ostringstream text;
  writeTopologyReport(genome, score, layouts, text);
  const std::string report = text.str();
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

// GAlib's terminator takes no data of its own: while a GenerationStep
// watches, the user data is this, and the progress line's data is lent back
// for the progress test.
struct WatchedRun {
  SearchProgress* progress;
  const TopologySearchOptions* options;
};

GABoolean terminateOrStep(GAGeneticAlgorithm& ga) {
  auto* run = static_cast<WatchedRun*>(ga.userData());
  ga.userData(run->progress);
  const GABoolean done = terminateWithProgress(ga);
  ga.userData(run);
  if (done == gaTrue) return gaTrue;
  const GenerationView view{ga.generation(), run->options->generations, ga.statistics().maxEver()};
  return run->options->betweenGenerations(view) ? gaFalse : gaTrue;
}

}  // namespace

std::string topologyFileName(int rank) {
  return "GA" + std::to_string(rank) + ".top";
}

TopologySearchResult runTopologySearch(TopologySearchState& state,
                                       const TopologySearchOptions& options) {
  TopologySearchResult result;
  Building& b = state.building;

  GAParameterList params;
  fillParameters(params, options);
  BuildingGenome genome(topologyFitness, &state);
  state.feasibleDesignCount = 0;
  state.layoutsAttempted = 0;
  state.layoutSeconds = 0.0;
  state.longestLayoutSeconds = 0.0;

  GADemeGA ga(genome);
  ga.parameters(params);
  GASigmaTruncationScaling scaling(kSigmaTruncationMultiplier);
  ga.scaling(scaling);
  SearchProgress progress{&state, options.progressOut, options.generations, state.clock()};
  ga.userData(&progress);
  ga.terminator(terminateWithProgress);
  WatchedRun watched{&progress, &options};
  if (options.betweenGenerations) {
    ga.userData(&watched);
    ga.terminator(terminateOrStep);
  }

  // GAlib keeps its generator running when asked for the seed it already
  // has; restarting it makes a second run with one seed repeat the first.
  if (options.seed != 0) GAResetRNG(options.seed);
  gaErrMsg[0] = '\0';  // GAlib's last error, which names the function that failed
  ga.evolve(options.seed);
  result.unwrittenFiles +=
      checkScoreFile(ga.statistics(), std::strstr(gaErrMsg, "writeScores") != nullptr);

  saveBestTopologies(ga, genome, b, result);
  genome.copy(ga.statistics().bestIndividual(0));
  result.bestScore = genome.score();
  std::fflush(stdout);
  result.unwrittenFiles +=
      writeReports(genome, result.bestScore, {state.layoutsAttempted, state.feasibleDesignCount});
  toBuilding(genome, b);
  std::cout.flush();
  return result;
}

}  // namespace planwright::topology
