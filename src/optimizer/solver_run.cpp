#include "optimizer/solver_run.h"

#include <cstdio>
#include <new>
#include <vector>

#include "fsqp/fsqp.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/sparse_gradients.h"

namespace planwright {

namespace {

constexpr const char* kStartFile = "CurrentLayout";
constexpr const char* kEndFile = "FinalLayout";

struct Problem {
  ProblemCounts counts;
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
  if (!saveDesignReported(kStartFile, b)) ++s.unsavedFiles;
  getDesignVariables(b, x.data(), n);

  const int meshPoints[1] = {0};
  int inform = 0;
  const fsqp::Summary summary = fsqp::solve(
      n, 1, 0, p.counts.nonlinearInequalities, p.counts.inequalities, p.counts.nonlinearEqualities,
      p.counts.equalities, 0, 0, meshPoints, kSolverMode, kSolverPrintLevel, maxIterations, &inform,
      kInfiniteBound, kDirectionNormTolerance, kEqualityTolerance, kMinimumDifferenceStep,
      lower.data(), upper.data(), x.data(), f.data(), g.data(), lambda.data(), p.objective,
      p.constraints, p.objectiveGradient, p.constraintGradient, &b);

  setDesignVariables(x.data(), b, n);
  if (!saveDesignReported(kEndFile, b)) ++s.unsavedFiles;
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
      Problem{normalProblemCounts(b), objectiveCallback, constraintCallback,
              objectiveGradientSkipping, constraintGradientSkipping});
}

void runTunneling(OptimizerState& s, Building& b, int maxIterations) {
  if (b.referenceDesign == nullptr || b.referenceDesign->unitCount < b.unitCount) {
    std::printf("\n--Tunneling has no reference design for this layout.\n");
    return;
  }
  run(s, b, maxIterations,
      Problem{tunnelingProblemCounts(b), tunnelingObjectiveCallback, tunnelingConstraintCallback,
              fsqp::objectiveForwardDifference, tunnelingConstraintGradientSkipping});
}

SolverRuns feasibleSqpRuns() {
  return SolverRuns{runOptimization, runTunneling};
}

}  // namespace planwright
