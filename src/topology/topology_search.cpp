#include "topology/topology_search.h"

#include <fstream>
#include <iostream>
#include <string>

#include <ga/GADemeGA.h>
#include <ga/GAParameter.h>
#include <ga/GAPopulation.h>
#include <ga/GASStateGA.h>
#include <ga/GAScaling.h>
#include <ga/garandom.h>

#include "model/design_file.h"
#include "topology/building_genome.h"
#include "topology/genome_building.h"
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
  params.set(gaNpopulationSize, options.populationSize < kMinPopulationSize
                                    ? kMinPopulationSize
                                    : options.populationSize);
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
    if (!saveDesign(name.c_str(), b)) {
      std::printf("\n\nCould not write the topology file %s.\n", name.c_str());
      ++result.unwrittenFiles;
    }
  }
  result.savedCount = count;
}

// The console copy always appears; the file copy's loss is said on the console.
int writeReports(const BuildingGenome& genome, float score) {
  writeTopologyReport(genome, score, std::cout);
  std::ofstream out(kReportFile, std::ios::out | std::ios::trunc);
  if (out) writeTopologyReport(genome, score, out);
  out.close();
  if (!out) {
    std::cout.flush();
    std::printf("\n\nCould not write the report file %s.\n", kReportFile);
    return 1;
  }
  return 0;
}

}  // namespace

std::string topologyFileName(int rank) {
  return "GA" + std::to_string(rank) + ".top";
}

TopologySearchResult runTopologySearch(TopologySearchState& state,
                                       const TopologySearchOptions& options) {
  TopologySearchResult result;
  Building& b = *state.optimizer.currentBuilding;

  GAParameterList params;
  fillParameters(params, options);
  BuildingGenome genome(topologyFitness, &state);
  state.feasibleDesignCount = 0;

  GADemeGA ga(genome);
  ga.parameters(params);
  GASigmaTruncationScaling scaling(kSigmaTruncationMultiplier);
  ga.scaling(scaling);
  SearchProgress progress{&state, options.progressOut, options.generations,
                          std::chrono::steady_clock::now()};
  ga.userData(&progress);
  ga.terminator(terminateWithProgress);

  // GAlib keeps its generator running when asked for the seed it already
  // has; restarting it makes a second run with one seed repeat the first.
  if (options.seed != 0) GAResetRNG(options.seed);
  ga.evolve(options.seed);

  saveBestTopologies(ga, genome, b, result);
  genome.copy(ga.statistics().bestIndividual(0));
  result.bestScore = genome.score();
  std::fflush(stdout);
  result.unwrittenFiles += writeReports(genome, result.bestScore);
  toBuilding(genome, b);
  std::cout.flush();
  return result;
}

}  // namespace planwright::topology
