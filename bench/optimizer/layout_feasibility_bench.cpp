// Feasibility benchmark: programs of 3 to 100 rooms of the real kinds, piled
// up near the centre and joined by accessway trees (by default constructed
// from a plan that meets every constraint, so each has a feasible point;
// --programs random gives the random ones, which may have none), solved from the
// same start by ours (one planwright-batch optimize), NLopt's SLSQP and
// IPOPT (the same callbacks and skipping gradients), each in a child process
// with a time budget; then the exploration of the shipped example and the
// topology figures. Prints one table per program size with the three solvers
// side by side, then the targets with what was measured.
//
//   layout_feasibility_bench [--quick] [--details] [--seeds N] [--sizes A,B,...]
//       [--budget S] [--ours-budget S] [--jobs J] [--search-budget S]
//       [--search-seed S] [--programs constructed|random] [--sweep-only]
//
// --sweep-only leaves out the exploration and topology figures. --details adds one row per design
// and solver. --jobs runs that many children at once (times are
// then measured under load). The program's own console text goes to a log file in a scratch
// directory, whose name the report gives.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "budgeted_jobs.h"
#include "explore_figure.h"
#include "feasibility_report.h"
#include "layout_designs.h"
#include "program_sweep.h"
#include "scratch_console.h"
#include "topology_figures.h"

namespace planwright::bench {
namespace {

struct Options {
  SweepOptions sweep;
  int explorePasses = 20;
  double exploreBudgetSeconds = 900.0;
  int topologies = 10;
  unsigned topologySeed = 7;
  double layoutBudgetSeconds = 120.0;
  double searchBudgetSeconds = 300.0;
  unsigned searchSeed = 0;  // GAlib seeds from the clock, as the default search does
  bool quick = false;
  bool details = false;    // one row per design and solver as well
  bool sweepOnly = false;  // the programs alone: no exploration or topology figures
};

bool parse(int argc, char** argv, Options& o) {
  o.sweep.sizes = {3, 5, 8, 12, 16, 23, 30, 50, 100};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--quick") {
      o.quick = true;
      o.sweep.sizes = {3, 5, 8};
      o.sweep.seeds = 2;
      o.explorePasses = 3;
      o.topologies = 2;
      o.searchBudgetSeconds = 20.0;
    } else if (a == "--details") {
      o.details = true;
    } else if (a == "--sweep-only") {
      o.sweepOnly = true;
    } else if (a == "--seeds" && hasValue) {
      o.sweep.seeds = std::atoi(argv[++i]);
    } else if (a == "--sizes" && hasValue) {
      o.sweep.sizes = parseSizes(argv[++i]);
    } else if (a == "--budget" && hasValue) {
      o.sweep.peerBudgetSeconds = std::atof(argv[++i]);
    } else if (a == "--ours-budget" && hasValue) {
      o.sweep.oursBudgetSeconds = std::atof(argv[++i]);
    } else if (a == "--jobs" && hasValue) {
      o.sweep.parallel = std::atoi(argv[++i]);
    } else if (a == "--search-seed" && hasValue) {
      o.searchSeed = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (a == "--search-budget" && hasValue) {
      o.searchBudgetSeconds = std::atof(argv[++i]);
    } else if (a == "--programs" && hasValue) {
      if (!parseProgramSource(argv[++i], &o.sweep.programs)) return false;
    } else {
      return false;
    }
  }
  return o.sweep.seeds > 0 && !o.sweep.sizes.empty() && o.sweep.parallel > 0;
}

std::string localTime() {
  const std::time_t now = std::time(nullptr);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", std::localtime(&now));
  return text;
}

void printLegend(std::FILE* out, const Options& o) {
  std::fprintf(
      out,
      "\nColumns: *designs built* — programs generated of that size (u units, c constraints "
      "of the largest), or why they could not be; *feasible* — runs that ended with no bound "
      "or constraint violated by more than 1e-4; *timed out* — runs stopped by the budget "
      "(%.0f s for the peers, %.0f s for ours), which count as infeasible unless their last "
      "point was feasible; *ours no worse* — designs where a peer ended feasible and ours "
      "ended feasible with an objective no worse than the best such peer; *objective* — "
      "median ratio where both ended feasible (below 1: ours lower); *median s* — solver "
      "time, a run that did not finish counting as endless; *time ratios* — the peers' "
      "median over ours (above 1: ours faster); *restoration share* — median share of our "
      "run spent restoring feasibility, *pending* while the optimizer does not report it.\n",
      o.sweep.peerBudgetSeconds, o.sweep.oursBudgetSeconds);
}

int run(const Options& o) {
  const ScratchConsole console = enterScratchConsole();
  if (console.report == nullptr) {
    std::fprintf(stderr, "layout_feasibility_bench: cannot set up a scratch directory\n");
    return 1;
  }
  std::FILE* out = console.report;
  const auto start = std::chrono::steady_clock::now();
  std::fprintf(out,
               "# Feasibility benchmark%s\n\nRun %s; %s programs; %d seeds per size; %d "
               "children at once; scratch directory %s.\n\n",
               o.quick ? " (--quick)" : "", localTime().c_str(),
               programSourceName(o.sweep.programs), o.sweep.seeds, o.sweep.parallel,
               console.directory.c_str());

  const std::vector<DesignRecord> designs = runProgramSweep(o.sweep);

  Figures figures;
  if (!o.sweepOnly) {
    const auto explore =
        runJobs(std::vector<Job<ExploreFigure>>{{[&o] { return runExploreFigure(o.explorePasses); },
                                                 o.exploreBudgetSeconds, "explore the example"}},
                1);
    figures.exploreRun = explore[0].end == JobEnd::Finished;
    figures.explore = explore[0].value;
    figures.explore.passes = o.explorePasses;
    figures.layouts =
        runLayoutFigure(o.topologies, o.topologySeed, o.layoutBudgetSeconds, o.sweep.parallel);
    figures.search = runSearchFigure(o.searchBudgetSeconds, o.searchSeed);
    figures.topologyRun = true;
  }

  printSizeTable(out, designs, o.sweep);
  std::fprintf(out, "\n");
  printTargetTable(out, designs, figures);
  printLegend(out, o);
  if (o.details) {
    std::fprintf(out, "\n## Every run\n\n");
    printRunTable(out, designs);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(out, "\nTotal %.0f s.\n", seconds);
  std::fclose(out);
  return 0;
}

}  // namespace
}  // namespace planwright::bench

int main(int argc, char** argv) {
  planwright::bench::Options options;
  if (!planwright::bench::parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--quick] [--details] [--seeds N] [--sizes A,B,...] [--budget S] "
                 "[--ours-budget S] [--jobs J] [--search-budget S] [--search-seed S] "
                 "[--programs constructed|random] [--sweep-only]\n",
                 argv[0]);
    return 2;
  }
  return planwright::bench::run(options);
}
