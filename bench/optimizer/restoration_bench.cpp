// The feasibility restoration on generated programs: for each size, several
// seeds of rooms of the real kinds piled near the centre and joined by
// accessways in a tree. Per design, the restoration alone (does it reach a
// strictly feasible point, in how long) and one optimize of R rounds (1, as
// key o, by default; the batch tool's default is 101): feasible at the end,
// objective, time. Prints a markdown table.
//
// The programs are by default the constructed ones (constructed_program.h:
// each has a feasible plan, with one window per four rooms); with
// --programs random they are the former rotation of kinds, which may have no
// feasible plan once windows tie rooms to walls: joined in a random tree or
// (--path) a path, with windows only when --windows is given.
//
// With --batch the optimize is planwright-batch optimize (its default rounds,
// as the feasibility benchmark runs ours) instead of --rounds rounds.
//
//   restoration_bench [--sizes 3,5,8] [--seeds 10] [--first-seed 1]
//                     [--programs constructed|random] [--path]
//                     [--windows] [--each] [--no-optimize] [--batch]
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
#include <vector>

#include "constructed_program.h"
#include "layout_designs.h"
#include "model/design_file.h"
#include "optimize_run.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/strategies.h"
#include "program_source.h"
#include "scratch_console.h"

namespace planwright::bench {
namespace {

using Clock = std::chrono::steady_clock;

bool optimizeToo = true;
// One window per four rooms, each tying its room to a wall of the boundary.
bool withWindows = false;
// Where to save each generated start (for planwright-batch), if anywhere.
std::string savePrefix;
// Optimizer rounds of one optimize: 1 as key o, 101 as the batch tool's default.
int rounds = kSingleRound;
RestorationOptions restorationOptions;
bool listEach = false;  // one line per design on standard error
bool constructedPrograms = true;
bool batchOptimize = false;
int firstSeed = 1;  // the seeds are firstSeed, firstSeed + 1, ...

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int violatedCount(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

enum class Joins { RandomTree, Path };

// rooms of the real kinds from the generator, joined by accessways: in a
// random recursive tree (each room to one of those before it) or in a path.
std::unique_ptr<Building> makeRotationProgram(int rooms, unsigned seed, Joins joins) {
  LayoutRecipe recipe;
  recipe.rooms = rooms;
  recipe.accessways = joins == Joins::Path ? rooms - 1 : 0;
  recipe.windows = withWindows ? std::max(1, rooms / 4) : 0;
  recipe.seed = seed;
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

// Null, with the reason on standard error, when no program was made.
std::unique_ptr<Building> makeProgram(int rooms, unsigned seed, Joins joins) {
  if (!constructedPrograms) return makeRotationProgram(rooms, seed, joins);
  std::string fault;
  auto b = makeConstructedProgram(rooms, seed, &fault);
  if (b == nullptr)
    std::fprintf(stderr, "%d rooms, seed %u: not built (%s)\n", rooms, seed, fault.c_str());
  return b;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct SizeFigures {
  int designs = 0;
  int built = 0;
  int restored = 0;
  int withoutPlan = 0;  // proved to have no plan at all
  int feasibleAfterOptimize = 0;
  std::vector<double> restorationSeconds;
  std::vector<double> optimizeSeconds;
  std::vector<double> objectives;
};

SizeFigures measure(int rooms, int seeds, Joins joins) {
  SizeFigures f;
  for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    ++f.designs;
    {
      const auto b = makeProgram(rooms, static_cast<unsigned>(seed), joins);
      if (b == nullptr) continue;
      ++f.built;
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
    const auto b = makeProgram(rooms, static_cast<unsigned>(seed), joins);
    if (b == nullptr) continue;
    const auto start = Clock::now();
    if (batchOptimize) {
      runOptimizeCommand(*b);
    } else {
      OptimizerState s;
      b->resizeBoundary(kSolveBoundaryMargin);
      optimizeRounds(s, *b, kDefaultMaxIterations, rounds);
    }
    f.optimizeSeconds.push_back(secondsSince(start));
    const bool feasible = violatedCount(*b) == 0;
    if (feasible) {
      ++f.feasibleAfterOptimize;
      f.objectives.push_back(b->weightedObjective());
    }
    if (listEach) {
      std::fprintf(stderr, "%d rooms, seed %d: optimize %s in %.2f s, objective %.1f\n", rooms,
                   seed, feasible ? "feasible" : "NOT feasible", f.optimizeSeconds.back(),
                   b->weightedObjective());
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
    if (std::strcmp(argv[i], "--batch") == 0) batchOptimize = true;
    if (std::strcmp(argv[i], "--windows") == 0) withWindows = true;
    if (std::strcmp(argv[i], "--each") == 0) listEach = true;
    if (i + 1 >= argc) continue;
    if (std::strcmp(argv[i], "--sizes") == 0) sizes = parseSizes(argv[i + 1]);
    if (std::strcmp(argv[i], "--programs") == 0) {
      ProgramSource source = ProgramSource::Constructed;
      if (!parseProgramSource(argv[i + 1], &source)) {
        std::fprintf(stderr, "--programs takes constructed or random\n");
        return 2;
      }
      constructedPrograms = source == ProgramSource::Constructed;
    }
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--first-seed") == 0) firstSeed = std::atoi(argv[i + 1]);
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
  std::fprintf(out, "Programs: %s.\n\n",
               constructedPrograms
                   ? "constructed (each with a feasible plan, one window per four rooms)"
                   : (withWindows ? "random (rotation of kinds, one window per four rooms)"
                                  : "random (rotation of kinds, no windows)"));
  std::fprintf(
      out,
      "| rooms | designs | built | proved without a plan | restored | restoration median s | "
      "feasible after optimize | optimize median s | median objective |\n"
      "|---|---|---|---|---|---|---|---|---|\n");
  for (const int rooms : sizes) {
    const SizeFigures f = measure(rooms, seeds, joins);
    std::fprintf(out, "| %d | %d | %d | %d | %d | %.3f | %d | %.3f | %.1f |\n", rooms, f.designs,
                 f.built, f.withoutPlan, f.restored, median(f.restorationSeconds),
                 f.feasibleAfterOptimize, median(f.optimizeSeconds), median(f.objectives));
    std::fflush(out);
  }
  return 0;
}
