// The full default topology search (50000 generations, ten populations of
// 100, the layouts of feasible topologies included) run once per seed, a few
// at a time, each in a process of its own: how long it takes, when it first
// reaches a feasible topology, and how its layouts end.
//
//   topology_search_bench [--seeds N] [--first S] [--jobs J] [--budget SECONDS]
//
// Seeds S ... S + N - 1 (defaults 1 ... 5), J at once (default 3), each
// stopped after the budget (default 900 s). Prints a markdown table and the
// targets: every search under 10 minutes, at least 90 % of the layout
// attempts feasible, each attempt under 2 s.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scratch_console.h"
#include "topology_figures.h"

namespace {

using planwright::bench::SearchFigure;

constexpr double kSearchTargetSeconds = 600.0;
constexpr double kLayoutTargetSeconds = 2.0;
constexpr double kFeasibleLayoutShare = 0.9;

struct Options {
  int seeds = 5;
  unsigned first = 1;
  int jobs = 3;
  double budgetSeconds = 900.0;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seeds") {
      o.seeds = std::atoi(argv[i + 1]);
    } else if (a == "--first") {
      o.first = static_cast<unsigned>(std::atoi(argv[i + 1]));
    } else if (a == "--jobs") {
      o.jobs = std::atoi(argv[i + 1]);
    } else if (a == "--budget") {
      o.budgetSeconds = std::atof(argv[i + 1]);
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && o.seeds > 0 && o.first > 0 && o.jobs > 0 && o.budgetSeconds > 0.0;
}

void printRow(std::FILE* out, const SearchFigure& f) {
  const double perLayout = f.layoutsAttempted > 0 ? f.layoutSeconds / f.layoutsAttempted : 0.0;
  std::fprintf(
      out, "| %u | %s | %.0f | %s | %d | %d | %.3f | %.3f |\n", f.seed,
      f.finished ? "yes" : "timed out", f.seconds,
      f.firstLayoutGeneration >= 0 ? std::to_string(f.firstLayoutGeneration).c_str() : "never",
      f.layoutsAttempted, f.layoutsFeasible, perLayout, f.longestLayoutSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: topology_search_bench [--seeds N] [--first S] [--jobs J] "
                 "[--budget SECONDS]\n");
    return 2;
  }
  const planwright::bench::ScratchConsole console = planwright::bench::enterScratchConsole();
  if (console.report == nullptr) {
    std::fprintf(stderr, "topology_search_bench: cannot set up a scratch directory\n");
    return 1;
  }
  std::vector<unsigned> seeds;
  for (int k = 0; k < o.seeds; ++k) seeds.push_back(o.first + static_cast<unsigned>(k));
  const std::vector<SearchFigure> figures =
      planwright::bench::runSearchFigures(seeds, o.budgetSeconds, o.jobs);

  std::FILE* out = console.report;
  std::fprintf(out,
               "# Full default topology search\n\n%d seeds, %d at once, budget %.0f s; scratch "
               "directory %s.\n\n",
               o.seeds, o.jobs, o.budgetSeconds, console.directory.c_str());
  std::fprintf(out,
               "| seed | finished | seconds | first feasible topology (generation) | layouts "
               "attempted | layouts feasible | mean s per layout | longest layout s |\n");
  std::fprintf(out, "|---:|---|---:|---:|---:|---:|---:|---:|\n");
  int reached = 0, inTime = 0, attempted = 0, feasible = 0;
  double longest = 0.0;
  for (const SearchFigure& f : figures) {
    printRow(out, f);
    reached += f.firstLayoutGeneration >= 0 ? 1 : 0;
    inTime += f.finished && f.seconds < kSearchTargetSeconds ? 1 : 0;
    attempted += f.layoutsAttempted;
    feasible += f.layoutsFeasible;
    longest = std::max(longest, f.longestLayoutSeconds);
  }
  const int n = static_cast<int>(figures.size());
  std::fprintf(out, "\nSearches that reached a feasible topology: %d of %d.\n", reached, n);
  std::fprintf(out, "Target, every search under %.0f s with its layouts: %d of %d (%s).\n",
               kSearchTargetSeconds, inTime, n, inTime == n ? "met" : "not met");
  std::fprintf(out,
               "Target, >= 90 %% of layout attempts feasible, each under %.0f s: %d of %d "
               "feasible, longest %.3f s (%s).\n",
               kLayoutTargetSeconds, feasible, attempted, longest,
               attempted == 0 ? "nothing laid out"
               : feasible >= kFeasibleLayoutShare * attempted && longest < kLayoutTargetSeconds
                   ? "met"
                   : "not met");
  for (const SearchFigure& f : figures) {
    if (!f.finished)
      std::fprintf(out, "Seed %u's last progress: %s\n", f.seed, f.lastProgress.c_str());
  }
  return 0;
}
