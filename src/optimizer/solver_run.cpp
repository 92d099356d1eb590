#include "optimizer/solver_run.h"

#include <cstdio>
#include <new>
#include <vector>

#include "fsqp/fsqp.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/feasibility_restoration.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/sparse_gradients.h"

namespace planwright {

namespace {

constexpr const char* kStartFile = "CurrentLayout";
constexpr const char* kEndFile = "FinalLayout";

struct Problem {
  ProblemCounts counts;
  bool keepsBoundaryCentre;
  fsqp::FunctionCallback objective;
  fsqp::FunctionCallback constraints;
  fsqp::GradientCallback objectiveGradient;
  fsqp::GradientCallback constraintGradient;
};

int feasibilityAfterAbnormalEnd(const fsqp::Summary& summary) {
  return !summary.startFeasible && summary.feasiblePointGenerated ? FeasibleReached : Infeasible;
}

void reportProgress(OptimizerState& s, const fsqp::Summary& summary) {
  if (!s.progress.enabled) return;
  ++s.progress.runCount;
  std::fflush(stdout);
  std::fprintf(stderr, "run %d: iterations %d, objective %g, violation %g, %s\n",
               s.progress.runCount, summary.iterations, summary.objective, summary.maxViolation,
               fsqp::statusName(summary.status));
}

bool violatesNonlinearInequality(const Building& b) {
  for (int k = 0; k < b.constraintCounts[kInequality][kNonlinear]; ++k) {
    if (b.constraints[kInequality][kNonlinear][k]->evaluate() > 0.0) return true;
  }
  return false;
}

// Every bound met and every inequality of the problem below 0 at the design
// b holds, by the problem's own callbacks.
bool strictlyFeasible(Building& b, const Problem& p, const std::vector<double>& lower,
                      const std::vector<double>& upper, int n) {
  std::vector<double> x(n);
  getDesignVariables(b, x.data(), n);
  for (int i = 0; i < n; ++i) {
    if (x[i] < lower[i] || x[i] > upper[i]) return false;
  }
  for (int j = 1; j <= p.counts.inequalities; ++j) {
    double value = 0.0;
    p.constraints(n, j, x.data(), &value, &b);
    if (!(value < 0.0)) return false;
  }
  return true;
}

// A strictly feasible start in place of one that breaks a nonlinear
// inequality, if the restoration finds one; x then holds it.
bool restoreStart(Building& b, const Problem& p, const std::vector<double>& lower,
                  const std::vector<double>& upper, std::vector<double>& x, int n) {
  if (!violatesNonlinearInequality(b)) return false;
  RestorationOptions options;
  options.keepBoundaryCentre = p.keepsBoundaryCentre;
  const RestorationResult r = restoreFeasibility(
      b, [&](const Building&) { return strictlyFeasible(b, p, lower, upper, n); }, options);
  if (!r.restored()) {
    std::printf("\n--No feasible start found (%s): the solver starts from the design as it is.\n",
                r.message.c_str());
    return false;
  }
  getDesignVariables(b, x.data(), n);
  return true;
}

void run(OptimizerState& s, Building& b, int maxIterations, const Problem& p) {
  const int n = designVariableCount(b);
  const int constraints = p.counts.total();
  std::vector<double> lower, upper, x, f, g, lambda;
  try {
    lower.resize(n + 1);
    upper.resize(n + 1);
    x.resize(n + 1);
    f.resize(2);
    g.resize(constraints + 1);
    lambda.resize(constraints + 1 + n + 1);
  } catch (const std::bad_alloc&) {
    std::printf("\nProblem allocating memory\n\n");
    return;
  }
  fillDesignBounds(b, lower.data(), upper.data(), n);
  saveDesign(kStartFile, b);
  getDesignVariables(b, x.data(), n);
  const bool restored = restoreStart(b, p, lower, upper, x, n);

  const int meshPoints[1] = {0};
  int inform = 0;
  fsqp::Summary summary = fsqp::solve(
      n, 1, 0, p.counts.nonlinearInequalities, p.counts.inequalities, p.counts.nonlinearEqualities,
      p.counts.equalities, 0, 0, meshPoints, kSolverMode, kSolverPrintLevel, maxIterations, &inform,
      kInfiniteBound, kDirectionNormTolerance, kEqualityTolerance, kMinimumDifferenceStep,
      lower.data(), upper.data(), x.data(), f.data(), g.data(), lambda.data(), p.objective,
      p.constraints, p.objectiveGradient, p.constraintGradient, &b);
  if (restored && summary.startFeasible) {
    // The run as a whole began infeasible and reached a feasible point.
    summary.startFeasible = false;
    summary.feasiblePointGenerated = true;
  }

  setDesignVariables(x.data(), b, n);
  saveDesign(kEndFile, b);
  recordRunOutcome(s, summary, x.data(), n);
  reportProgress(s, summary);
}

}  // namespace

void recordRunOutcome(OptimizerState& s, const fsqp::Summary& summary, const double* x, int n) {
  switch (summary.status) {
    case fsqp::Status::Converged:
      s.optimizerStatus = LocalOptimum;
      s.feasibilityStatus = FeasibleReached;
      for (int i = 0; i < n && i < kMaxDesignVariables; ++i) s.savedOptimum[i] = x[i];
      s.savedOptimumSize = n;
      break;
    case fsqp::Status::IterationLimit:
      s.optimizerStatus = MaxIterationsReached;
      s.feasibilityStatus = feasibilityAfterAbnormalEnd(summary);
      break;
    case fsqp::Status::LineSearchFailed:
      s.optimizerStatus = LineSearchFailed;
      s.feasibilityStatus = feasibilityAfterAbnormalEnd(summary);
      break;
    case fsqp::Status::IteratesEqual:
      s.optimizerStatus = IteratesEqual;
      s.feasibilityStatus = feasibilityAfterAbnormalEnd(summary);
      break;
    case fsqp::Status::NoLinearFeasiblePoint:
    case fsqp::Status::NoNonlinearFeasiblePoint:
      s.optimizerStatus = Infeasible;
      s.feasibilityStatus = Infeasible;
      break;
    case fsqp::Status::DescentDirectionFailed:
    case fsqp::Status::InteriorDirectionFailed:
    case fsqp::Status::PenaltyTooLarge:
      s.optimizerStatus = Infeasible;
      s.feasibilityStatus = feasibilityAfterAbnormalEnd(summary);
      break;
    case fsqp::Status::InconsistentInput:
      break;  // the solver rejected its input: no outcome to report
  }
}

void runOptimization(OptimizerState& s, Building& b, int maxIterations) {
  run(s, b, maxIterations,
      Problem{normalProblemCounts(b), false, objectiveCallback, constraintCallback,
              objectiveGradientSkipping, constraintGradientSkipping});
}

void runTunneling(OptimizerState& s, Building& b, int maxIterations) {
  if (b.referenceDesign == nullptr || b.referenceDesign->unitCount < b.unitCount) {
    std::printf("\n--Tunneling has no reference design for this layout.\n");
    return;
  }
  run(s, b, maxIterations,
      Problem{tunnelingProblemCounts(b), true, tunnelingObjectiveCallback,
              tunnelingConstraintCallback, fsqp::objectiveForwardDifference,
              tunnelingConstraintGradientSkipping});
}

SolverRuns feasibleSqpRuns() {
  return SolverRuns{runOptimization, runTunneling};
}

}  // namespace planwright
