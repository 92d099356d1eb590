// Speed of the topology search: evaluations per second of the fast first
// stage of the fitness against the straightforward reference, on fresh,
// mutated and crossed genomes, and the wall time of whole searches with the
// optimizer's solver runs stubbed out (they are not the search's own cost).
//
// The full 50000-generation search takes minutes; it runs only when
// PLANWRIGHT_FULL_TOPOLOGY_SEARCH is set in the environment.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <ga/garandom.h>

#include "model/building_setup.h"
#include "reference_fitness.h"
#include "topology/topology_operators.h"
#include "topology/topology_score.h"
#include "topology/topology_search.h"

namespace planwright::topology {
namespace {

constexpr int kPoolSize = 256;
constexpr unsigned kPoolSeed = 4242;
// About what a genome goes through in a few hundred generations: each call
// flips about 1.7 bits and moves about 0.2 rooms.
constexpr int kMutationsPerGenome = 40;

using Pool = std::vector<std::unique_ptr<BuildingGenome>>;

Pool freshPool() {
  GAResetRNG(kPoolSeed);
  Pool pool;
  for (int k = 0; k < kPoolSize; ++k)
    pool.push_back(std::make_unique<BuildingGenome>(nullptr, nullptr));
  return pool;
}

Pool mutatedPool() {
  Pool pool = freshPool();
  for (auto& g : pool) {
    for (int m = 0; m < kMutationsPerGenome; ++m) topologyMutator(*g, 0.0f);
  }
  return pool;
}

Pool crossedPool() {
  const Pool parents = mutatedPool();
  Pool pool = freshPool();
  for (int k = 0; k < kPoolSize; k += 2) {
    topologyCrossover(*parents[k], *parents[(k + 7) % kPoolSize], pool[k].get(), pool[k + 1].get());
  }
  return pool;
}

template <typename Score>
void evaluatePool(benchmark::State& bench, const Pool& pool, Score score) {
  size_t k = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(score(*pool[k]).score);
    k = (k + 1) % pool.size();
  }
  bench.SetItemsProcessed(bench.iterations());
}

TopologyScore fast(const BuildingGenome& g) {
  return scoreTopology(g);
}
TopologyScore reference(const BuildingGenome& g) {
  return testing::referenceScore(g);
}

void BM_FastFresh(benchmark::State& s) {
  evaluatePool(s, freshPool(), fast);
}
void BM_ReferenceFresh(benchmark::State& s) {
  evaluatePool(s, freshPool(), reference);
}
void BM_FastMutated(benchmark::State& s) {
  evaluatePool(s, mutatedPool(), fast);
}
void BM_ReferenceMutated(benchmark::State& s) {
  evaluatePool(s, mutatedPool(), reference);
}
void BM_FastCrossed(benchmark::State& s) {
  evaluatePool(s, crossedPool(), fast);
}
void BM_ReferenceCrossed(benchmark::State& s) {
  evaluatePool(s, crossedPool(), reference);
}

BENCHMARK(BM_FastFresh);
BENCHMARK(BM_ReferenceFresh);
BENCHMARK(BM_FastMutated);
BENCHMARK(BM_ReferenceMutated);
BENCHMARK(BM_FastCrossed);
BENCHMARK(BM_ReferenceCrossed);

// A search in a directory of its own, its console report swallowed; solver
// runs that end at once with a local optimum.
void runSearch(benchmark::State& bench, int generations) {
  std::string dir = (std::filesystem::temp_directory_path() / "planwright-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    bench.SkipWithError("no temporary directory");
    return;
  }
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::ostringstream swallowed;
  std::streambuf* console = std::cout.rdbuf(swallowed.rdbuf());
  int feasible = 0;
  for (auto _ : bench) {
    const auto building = makeStartupBuilding();
    OptimizerState optimizer;
    optimizer.runs.runOptimization = [](Building&, int) {
      RunOutcome o;
      o.reported = true;
      o.status = LocalOptimum;
      o.feasibility = FeasibleReached;
      return o;
    };
    TopologySearchState state(optimizer, *building);
    TopologySearchOptions options;
    options.generations = generations;
    options.seed = 1;
    options.progressOut = nullptr;
    runTopologySearch(state, options);
    feasible = state.feasibleDesignCount;
    swallowed.str("");
  }
  std::cout.rdbuf(console);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
  bench.counters["feasible_designs"] = feasible;
  bench.counters["evaluations_per_generation"] = 250;
}

void BM_Search500Generations(benchmark::State& s) {
  runSearch(s, 500);
}
void BM_FullSearch(benchmark::State& s) {
  runSearch(s, kDefaultGenerations);
}

BENCHMARK(BM_Search500Generations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace planwright::topology

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (std::getenv("PLANWRIGHT_FULL_TOPOLOGY_SEARCH") != nullptr) {
    benchmark::RegisterBenchmark("BM_FullSearch", planwright::topology::BM_FullSearch)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
