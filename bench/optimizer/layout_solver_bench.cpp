// Layout-solver benchmark: runs the same floor-plan problems (the same
// callbacks and skipping gradient routines) through our feasible SQP solver
// and through NLopt's SLSQP, each to its own end, and prints markdown tables:
// per design and solver the time, iterations, callback calls, final objective,
// largest violation and whether the iterates stayed feasible once feasible;
// the cost of one constraint Jacobian by the skipping against the full
// difference routine; and how many of a sample of small random programs end
// feasible under SLSQP, optimize and optimize --auto-perturb.
//
//   layout_solver_bench [--quick]
//
// --quick leaves out the 50-room comparison and most of the random programs.
// The program's own console text goes to a log file in a scratch directory,
// whose name the report gives.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "feasibility_sample.h"
#include "feasible_sqp_run.h"
#include "jacobian_cost.h"
#include "layout_designs.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "problem_check.h"
#include "report_table.h"
#include "scratch_console.h"
#include "slsqp_run.h"

namespace planwright::bench {
namespace {

constexpr int kSamplePrograms = 20;
constexpr int kQuickSamplePrograms = 5;
constexpr unsigned kFirstProgramSeed = 101;

using DesignFactory = std::function<std::unique_ptr<Building>()>;

struct DesignCase {
  std::string name;
  int rooms;  // 0 for the shipped example
  DesignFactory make;
};

DesignCase generated(int rooms, int accessways, int windows) {
  const LayoutRecipe recipe{rooms, accessways, windows, static_cast<unsigned>(1000 + rooms)};
  return {std::to_string(rooms) + " rooms", rooms,
          [recipe] { return makeGeneratedLayout(recipe); }};
}

// Accessways stay few at 50 rooms: each adds a NotIntersect with every other
// room, and the table of those holds 2000.
std::vector<DesignCase> designCases(bool quick) {
  std::vector<DesignCase> cases = {
      {"example", 0, loadShippedExample},
      generated(5, 2, 1),
      generated(10, 3, 2),
      generated(23, 7, 4),
  };
  if (!quick) cases.push_back(generated(50, 10, 6));
  return cases;
}

std::vector<DesignCase> jacobianCases() {
  return {generated(23, 7, 4), generated(50, 10, 6)};
}

// Both solvers start from the same design, each from its own fresh copy.
DesignComparison compare(const DesignCase& c) {
  DesignComparison d;
  d.name = c.name;
  d.rooms = c.rooms;
  std::fprintf(stderr, "%s: ours\n", c.name.c_str());
  const std::unique_ptr<Building> ours = c.make();
  d.variables = designVariableCount(*ours);
  d.constraints = normalProblemCounts(*ours).total();
  const LayoutProblem p = layoutProblemOf(*ours);
  std::vector<double> x(p.variables);
  getDesignVariables(*ours, x.data(), p.variables);
  d.startViolation = largestViolation(*ours, p, x.data());
  d.startObjective = ours->weightedObjective();
  d.ours = runFeasibleSqp(*ours);
  std::fprintf(stderr, "%s: SLSQP\n", c.name.c_str());
  const std::unique_ptr<Building> slsqp = c.make();
  d.slsqp = runSlsqp(*slsqp);
  return d;
}

std::string localTime() {
  const std::time_t now = std::time(nullptr);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", std::localtime(&now));
  return text;
}

int run(bool quick) {
  const ScratchConsole console = enterScratchConsole();
  if (console.report == nullptr) {
    std::fprintf(stderr, "layout_solver_bench: cannot set up a scratch directory\n");
    return 1;
  }
  std::FILE* out = console.report;
  const auto start = std::chrono::steady_clock::now();
  std::fprintf(out, "# Layout solver benchmark%s\n\nRun %s; scratch directory %s.\n\n",
               quick ? " (--quick)" : "", localTime().c_str(), console.directory.c_str());

  std::vector<DesignComparison> designs;
  for (const DesignCase& c : designCases(quick)) {
    if (c.rooms == 0 && c.make() == nullptr) {
      std::fprintf(out, "Cannot load %s; the example is left out.\n\n", PLANWRIGHT_EXAMPLE_DESIGN);
      continue;
    }
    designs.push_back(compare(c));
  }
  std::fprintf(out, "## Solvers to a local optimum\n\n");
  printDesignTable(out, designs);

  std::vector<NamedJacobianCost> costs;
  for (const DesignCase& c : jacobianCases()) {
    std::fprintf(stderr, "%s: Jacobian cost\n", c.name.c_str());
    const std::unique_ptr<Building> b = c.make();
    costs.push_back({c.name, c.rooms, measureJacobianCost(*b)});
  }
  std::fprintf(out, "\n## One constraint Jacobian at the start\n\n");
  printJacobianTable(out, costs);

  std::fprintf(stderr, "random programs\n");
  const int programs = quick ? kQuickSamplePrograms : kSamplePrograms;
  const FeasibilitySample sample = runFeasibilitySample(programs, kFirstProgramSeed);
  std::fprintf(out, "\n## Random programs of 3 to 12 rooms\n\n");
  printFeasibilitySample(out, sample);

  std::fprintf(out, "\n## Targets\n\n");
  printTargets(out, judgeTargets(designs, costs, sample, kSamplePrograms));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(out, "\nTotal %.1f s.\n", seconds);
  std::fclose(out);
  return 0;
}

}  // namespace
}  // namespace planwright::bench

int main(int argc, char** argv) {
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else {
      std::fprintf(stderr, "usage: %s [--quick]\n", argv[0]);
      return 2;
    }
  }
  return planwright::bench::run(quick);
}
