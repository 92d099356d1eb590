/*
 * Measures topology layouts and whole topology searches as budgeted jobs. For layouts, a random
 * walk supplies feasible genomes, each job lays one out on its own building and state, and the
 * times are reduced to a median and a maximum. For searches, each seed is one job, which also
 * writes a progress file in its working directory; the last line of that file is read back
 * afterwards, whether or not the search finished.
 */
#include "topology_figures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include <ga/garandom.h>

#include "budgeted_jobs.h"
#include "model/building_setup.h"
#include "topology/topology_operators.h"
#include "topology/topology_score.h"
#include "topology/topology_search.h"
#include "topology_fixtures.h"

namespace planwright::bench {

namespace {

using topology::BuildingGenome;

constexpr int kStepsBetweenTopologies = 5;
constexpr int kTriesPerStep = 10000;
constexpr const char* kProgressFile = "progress.log";

// Walks at random from the fixture genome, keeping the current genome after every five accepted
// mutations, so neighbours in the result are related but several steps apart. A step is accepted
// only if the mutator reports a change and the score is exactly 0. The result is shorter than
// `count` when 10000 tries yield no acceptable step.
std::vector<BuildingGenome> feasibleTopologies(int count, unsigned seed) {
  GAResetRNG(seed);
  std::vector<BuildingGenome> out;
  BuildingGenome g = topology::testing::feasibleGenome();
  while (static_cast<int>(out.size()) < count) {
    out.push_back(g);
    for (int step = 0; step < kStepsBetweenTopologies; ++step) {
      int tries = 0;
      for (; tries < kTriesPerStep; ++tries) {
        // Mutating a copy leaves g feasible when the candidate is rejected.
        BuildingGenome candidate(g);
        if (topology::topologyMutator(candidate, 0.0f) == 0) continue;
        if (topology::scoreTopology(candidate).score != 0.0) continue;
        g = candidate;
        break;
      }
      if (tries == kTriesPerStep) return out;  // no feasible neighbour found
    }
  }
  return out;
}

// One layout, as the search's fitness makes it, on a fresh state.
LayoutAttempt layOut(const BuildingGenome& topology) {
  const auto building = makeStartupBuilding();
  OptimizerState optimizer;
  topology::TopologySearchState state(optimizer, *building);
  BuildingGenome g(topology);
  g.userData(&state);
  topology::topologyFitness(g);
  // The state is new and sees one evaluation, so a count of 1 means that this layout was feasible.
  return {state.feasibleDesignCount == 1, state.layoutSeconds};
}

struct SearchEnd {
  double seconds = 0.0;
  int firstLayoutGeneration = -1;
  int attempted = 0;
  int feasible = 0;
  double layoutSeconds = 0.0;
  double longestLayoutSeconds = 0.0;
};

SearchEnd search(unsigned seed) {
  const auto building = makeStartupBuilding();
  OptimizerState optimizer;
  topology::TopologySearchState state(optimizer, *building);
  topology::TopologySearchOptions options;
  options.seed = seed;
  options.progressOut = std::fopen(kProgressFile, "w");
  // Line buffering gets each finished line into the file at once, so a search cut off by its
  // budget still leaves its latest progress to read.
  if (options.progressOut != nullptr) setvbuf(options.progressOut, nullptr, _IOLBF, 0);
  SearchEnd end;
  options.betweenGenerations = [&](const topology::GenerationView& v) {
    // Only the first generation seen with a layout attempted is stored; -1 remains if the callback
    // never sees one.
    if (end.firstLayoutGeneration < 0 && state.layoutsAttempted > 0) {
      end.firstLayoutGeneration = v.generation;
    }
    return true;
  };
  const double start = state.clock();
  topology::runTopologySearch(state, options);
  if (options.progressOut != nullptr) std::fclose(options.progressOut);
  end.seconds = state.clock() - start;
  end.attempted = state.layoutsAttempted;
  end.feasible = state.feasibleDesignCount;
  end.layoutSeconds = state.layoutSeconds;
  end.longestLayoutSeconds = state.longestLayoutSeconds;
  return end;
}

// Skips empty lines; a file that cannot be opened gives an empty string.
std::string lastLine(const std::string& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

}  // namespace

LayoutFigure runLayoutFigure(int topologies, unsigned seed, double budgetSeconds, int parallel) {
  const std::vector<BuildingGenome> genomes = feasibleTopologies(topologies, seed);
  std::vector<Job<LayoutAttempt>> jobs;
  for (std::size_t k = 0; k < genomes.size(); ++k) {
    // Jobs hold pointers into `genomes`, which must stay unchanged until runJobs returns.
    const BuildingGenome* g = &genomes[k];
    jobs.push_back(
        {[g] { return layOut(*g); }, budgetSeconds, "topology layout " + std::to_string(k + 1)});
  }
  LayoutFigure f;
  f.topologies = static_cast<int>(genomes.size());
  std::vector<double> seconds;
  for (const JobResult<LayoutAttempt>& r : runJobs(jobs, parallel)) {
    if (r.end != JobEnd::Finished) {
      // Any end other than Finished lands here. Its wall time joins the sample, so layouts that
      // were cut short still weigh on the median and maximum.
      ++f.timedOut;
      seconds.push_back(r.wallSeconds);
      continue;
    }
    ++f.attempted;
    f.feasible += r.value.laidOut ? 1 : 0;
    seconds.push_back(r.value.seconds);
  }
  if (!seconds.empty()) {
    std::sort(seconds.begin(), seconds.end());
    // For an even number of times this is the upper middle one: with 4 values, index 2, the third
    // smallest.
    f.medianSeconds = seconds[seconds.size() / 2];
    f.maxSeconds = seconds.back();
  }
  return f;
}

std::vector<SearchFigure> runSearchFigures(const std::vector<unsigned>& seeds, double budgetSeconds,
                                           int parallel) {
  std::vector<Job<SearchEnd>> jobs;
  for (unsigned seed : seeds) {
    jobs.push_back({[seed] { return search(seed); }, budgetSeconds,
                    "default topology search, seed " + std::to_string(seed)});
  }
  const std::vector<JobResult<SearchEnd>> results = runJobs(jobs, parallel);
  std::vector<SearchFigure> figures;
  for (std::size_t k = 0; k < results.size(); ++k) {
    const JobResult<SearchEnd>& r = results[k];
    SearchFigure f;
    // Pairs results with seeds by position, so this relies on runJobs keeping the order of the
    // jobs.
    f.seed = seeds[k];
    f.budgetSeconds = budgetSeconds;
    f.finished = r.end == JobEnd::Finished;
    // The search's own clock covers just the search; an unfinished job falls back on its wall
    // time.
    f.seconds = f.finished ? r.value.seconds : r.wallSeconds;
    f.firstLayoutGeneration = r.value.firstLayoutGeneration;
    f.layoutsAttempted = r.value.attempted;
    f.layoutsFeasible = r.value.feasible;
    f.layoutSeconds = r.value.layoutSeconds;
    f.longestLayoutSeconds = r.value.longestLayoutSeconds;
    f.lastProgress = lastLine(r.directory + "/" + kProgressFile);
    figures.push_back(f);
  }
  return figures;
}

SearchFigure runSearchFigure(double budgetSeconds, unsigned seed) {
  return runSearchFigures({seed}, budgetSeconds, 1)[0];
}

}  // namespace planwright::bench
