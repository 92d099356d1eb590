// The feasibility restoration on generated programs: for each size, several
// seeds of rooms of the real kinds piled near the centre and joined by
// accessways in a tree. Per design, the restoration alone (does it reach a
// strictly feasible point, in how long) and one optimize of R rounds (1, as
// key o, by default; the batch tool's default is 101): feasible at the end,
// objective, time. Prints a markdown table.
//
// With --random the programs are those of the feasibility benchmark
// (makeRandomProgram, the same seeds) and the optimize is the batch tool's.
//
// With --planned-windows the windows go where a plan of the program without
// them has its rooms against the walls, so every program has a plan.
//
//   restoration_bench [--sizes 3,5,8] [--seeds 10] [--path] [--windows] [--planned-windows]
//                     [--random] [--each]
//                     [--no-optimize]
//                     [--rounds R] [--restarts K] [--flips-per-pair F]
//                     [--budget ROWS] [--save PREFIX]   (saves each
//                     start as PREFIX<rooms>_<seed>)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "layout_designs.h"
#include "model/design_file.h"
#include "optimize_run.h"
#include "optimizer/feasibility_restoration.h"
#include "optimizer/strategies.h"
#include "scratch_console.h"

namespace planwright::bench {
namespace {

using Clock = std::chrono::steady_clock;

bool optimizeToo = true;
// One window per four rooms, each tying its room to a wall of the boundary.
bool withWindows = false;
// ...on walls where a plan of the program without windows has its rooms, so
// that the program has a plan (that plan).
bool windowsWhereAPlanHasThem = false;
// Where to save each generated start (for planwright-batch), if anywhere.
std::string savePrefix;
// Optimizer rounds of one optimize: 1 as key o, 101 as the batch tool's default.
int rounds = kSingleRound;
RestorationOptions restorationOptions;
bool listEach = false;  // one line per design on standard error

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int violatedCount(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

enum class Joins { RandomTree, Path, RandomProgram };

// rooms of the real kinds from the generator, joined by accessways: in a
// random recursive tree (each room to one of those before it) or in a path.
// pileSeed, when not 0, draws the pile apart from the joins.
std::unique_ptr<Building> makeProgram(int rooms, unsigned seed, Joins joins,
                                      unsigned pileSeed = 0) {
  if (joins == Joins::RandomProgram) {
    std::string fault;
    auto b = makeRandomProgram(rooms, 100u * static_cast<unsigned>(rooms) + seed, &fault);
    if (b == nullptr) std::abort();  // a generator fault, not a measurement
    return b;
  }
  LayoutRecipe recipe;
  recipe.rooms = rooms;
  recipe.accessways = joins == Joins::Path ? rooms - 1 : 0;
  recipe.windows = withWindows && !windowsWhereAPlanHasThem ? std::max(1, rooms / 4) : 0;
  recipe.seed = pileSeed != 0 ? pileSeed : seed;
  auto b = makeGeneratedLayout(recipe);
  if (joins == Joins::RandomTree) {
    std::mt19937 random(seed * 7919u + 1u);
    for (int k = 2; k <= rooms; ++k) {
      const int parent = 1 + static_cast<int>(random() % static_cast<unsigned>(k - 1));
      if (b->addAccessway(b->units[parent].get(), b->units[k].get()) < 0) std::abort();
    }
    b->placeAccessways();
  }
  return b;
}

// The rooms' sides that lie against the boundary's walls in a plan of b.
std::vector<std::pair<int, int>> sidesOnTheWalls(const Building& plan) {
  constexpr double kAgainst = 0.9;  // feet: within the window tie's foot
  const Unit& site = *plan.boundary();
  std::vector<std::pair<int, int>> sides;
  for (int i = 1; i < plan.unitCount; ++i) {
    const Unit& u = *plan.units[i];
    if (u.kind == Accessway) continue;
    const double gaps[kSideCount] = {
        site.northEdge() - u.northEdge(), u.southEdge() - site.southEdge(),
        site.eastEdge() - u.eastEdge(), u.westEdge() - site.westEdge()};
    for (int side = 0; side < kSideCount; ++side) {
      if (gaps[side] < kAgainst) sides.emplace_back(i, side);
    }
  }
  return sides;
}

// The program of `rooms` with about one window per four rooms, each on a
// wall where a plan of the program has that room: the plan is the program
// without windows restored from another pile. Null when that was not
// restored.
std::unique_ptr<Building> makeProgramWithAPlan(int rooms, unsigned seed, Joins joins) {
  constexpr unsigned kPlanPile = 1000;
  const auto plan = makeProgram(rooms, seed, joins, seed + kPlanPile);
  if (!restoreFeasibility(*plan, meetsEveryInequality, restorationOptions).restored())
    return nullptr;
  std::vector<std::pair<int, int>> sides = sidesOnTheWalls(*plan);
  std::mt19937 random(seed * 104729u + 7u);
  std::shuffle(sides.begin(), sides.end(), random);
  sides.resize(std::min(sides.size(), static_cast<size_t>(std::max(1, rooms / 4))));
  auto b = makeProgram(rooms, seed, joins);
  for (const auto& [unit, side] : sides) b->units[unit]->addWindow(side);
  return b;
}

std::unique_ptr<Building> makeMeasuredProgram(int rooms, unsigned seed, Joins joins) {
  return windowsWhereAPlanHasThem ? makeProgramWithAPlan(rooms, seed, joins)
                                  : makeProgram(rooms, seed, joins);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct SizeFigures {
  int designs = 0;
  int restored = 0;
  int withoutPlan = 0;  // proved to have no plan at all
  int feasibleAfterOptimize = 0;
  std::vector<double> restorationSeconds;
  std::vector<double> optimizeSeconds;
  std::vector<double> objectives;
};

SizeFigures measure(int rooms, int seeds, Joins joins) {
  SizeFigures f;
  for (int seed = 1; seed <= seeds; ++seed) {
    ++f.designs;
    {
      const auto b = makeMeasuredProgram(rooms, static_cast<unsigned>(seed), joins);
      if (b == nullptr) {
        --f.designs;  // no plan to put the windows by
        continue;
      }
      if (!savePrefix.empty()) {
        const std::string name = savePrefix + std::to_string(rooms) + "_" + std::to_string(seed);
        saveDesign(name.c_str(), *b);
      }
      const auto start = Clock::now();
      const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality, restorationOptions);
      f.restorationSeconds.push_back(secondsSince(start));
      f.restored += r.restored();
      f.withoutPlan += r.status == RestorationStatus::NoArrangement;
      if (listEach) {
        std::fprintf(stderr, "%d rooms, seed %d: %s (%s; %d legalized, %d flips, %lld rows)\n",
                     rooms, seed, r.restored() ? "restored" : "not restored", r.message.c_str(),
                     r.arrangements, r.repairRounds, r.rowVisits);
      }
    }
    if (!optimizeToo) continue;
    const auto b = makeMeasuredProgram(rooms, static_cast<unsigned>(seed), joins);
    if (b == nullptr) continue;
    if (joins == Joins::RandomProgram) {
      const OptimizeOutcome o = runOptimizeCommand(*b);
      f.optimizeSeconds.push_back(o.run.seconds);
      const bool feasible = violatedCount(*b) == 0;
      if (feasible) {
        ++f.feasibleAfterOptimize;
        f.objectives.push_back(o.run.objective);
      }
      if (listEach) {
        std::fprintf(stderr, "%d rooms, seed %d: optimize %s in %.2f s (restoration %.2f s)\n",
                     rooms, seed, feasible ? "feasible" : "NOT feasible", o.run.seconds,
                     o.restorationSeconds.value_or(0.0));
      }
      continue;
    }
    OptimizerState s;
    s.currentBuilding = b.get();
    const auto start = Clock::now();
    b->resizeBoundary(kSolveBoundaryMargin);
    optimizeRounds(s, kDefaultMaxIterations, rounds);
    f.optimizeSeconds.push_back(secondsSince(start));
    if (violatedCount(*b) == 0) {
      ++f.feasibleAfterOptimize;
      f.objectives.push_back(b->weightedObjective());
    }
  }
  return f;
}

}  // namespace
}  // namespace planwright::bench

int main(int argc, char** argv) {
  using namespace planwright::bench;
  std::vector<int> sizes = {3, 5, 8, 12, 16, 23, 30};
  int seeds = 10;
  Joins joins = Joins::RandomTree;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--path") == 0) joins = Joins::Path;
    if (std::strcmp(argv[i], "--no-optimize") == 0) optimizeToo = false;
    if (std::strcmp(argv[i], "--windows") == 0) withWindows = true;
    if (std::strcmp(argv[i], "--planned-windows") == 0)
      withWindows = windowsWhereAPlanHasThem = true;
    if (std::strcmp(argv[i], "--random") == 0) joins = Joins::RandomProgram;
    if (std::strcmp(argv[i], "--each") == 0) listEach = true;
    if (i + 1 >= argc) continue;
    if (std::strcmp(argv[i], "--sizes") == 0) sizes = parseSizes(argv[i + 1]);
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--save") == 0) savePrefix = argv[i + 1];
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--flips-per-pair") == 0) {
      restorationOptions.repairRoundsPerPair = std::atoi(argv[i + 1]);
    }
    if (std::strcmp(argv[i], "--budget") == 0) {
      restorationOptions.rowVisitBudget = std::atoll(argv[i + 1]);
    }
    if (std::strcmp(argv[i], "--restarts") == 0) {
      restorationOptions.restarts = std::atoi(argv[i + 1]);
    }
  }
  const ScratchConsole console = enterScratchConsole();
  if (console.report == nullptr) return 1;
  std::FILE* out = console.report;
  std::fprintf(
      out,
      "| rooms | designs | proved without a plan | restored | restoration median s | feasible "
      "after optimize | optimize median s | median objective |\n"
      "|---|---|---|---|---|---|---|---|\n");
  for (const int rooms : sizes) {
    const SizeFigures f = measure(rooms, seeds, joins);
    std::fprintf(out, "| %d | %d | %d | %d | %.3f | %d | %.3f | %.1f |\n", rooms, f.designs,
                 f.withoutPlan, f.restored, median(f.restorationSeconds), f.feasibleAfterOptimize,
                 median(f.optimizeSeconds), median(f.objectives));
    std::fflush(out);
  }
  return 0;
}
