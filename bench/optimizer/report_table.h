// The benchmark's markdown tables: the per-design solver comparison, the
// Jacobian costs, the feasibility sample, and the targets with a verdict
// each.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "feasibility_sample.h"
#include "jacobian_cost.h"
#include "solver_outcome.h"

namespace planwright::bench {

struct DesignComparison {
  std::string name;
  int rooms = 0;  // generated layouts; 0 for the shipped example
  int variables = 0;
  int constraints = 0;
  double startObjective = 0.0;  // the common start of both solvers
  double startViolation = 0.0;
  SolverOutcome ours;
  SolverOutcome slsqp;
};

struct NamedJacobianCost {
  std::string name;
  int rooms = 0;
  JacobianCost cost;
};

void printDesignTable(std::FILE* out, const std::vector<DesignComparison>& designs);
void printJacobianTable(std::FILE* out, const std::vector<NamedJacobianCost>& costs);
void printFeasibilitySample(std::FILE* out, const FeasibilitySample& sample);

// One line per target, with what was measured and whether it was met.
struct TargetVerdict {
  std::string target;
  std::string measured;
  bool met = false;
  bool measuredAtAll = true;  // false when the run (e.g. --quick) left it out
};
std::vector<TargetVerdict> judgeTargets(const std::vector<DesignComparison>& designs,
                                        const std::vector<NamedJacobianCost>& costs,
                                        const FeasibilitySample& sample, int fullSampleSize);
void printTargets(std::FILE* out, const std::vector<TargetVerdict>& verdicts);

}  // namespace planwright::bench
