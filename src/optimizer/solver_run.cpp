#include "optimizer/solver_run.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <vector>

#include "fsqp/fsqp.h"
#include "model/design_file.h"
#include "model/limits.h"
#include "optimizer/design_vector.h"
#include "optimizer/restoration/feasibility_restoration.h"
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
  options.shouldStop = runStopRequested;
  const RestorationResult r = restoreFeasibility(
      b, [&](const Building&) { return strictlyFeasible(b, p, lower, upper, n); }, options);
  if (r.status == RestorationStatus::Interrupted) return false;  // the run says so
  if (!r.restored()) {
    std::printf("\n--No feasible start found (%s): the solver starts from the design as it is.\n",
                r.message.c_str());
    return false;
  }
  getDesignVariables(b, x.data(), n);
  return true;
}

struct Buffers {
  std::vector<double> lower, upper, x;
};

// Plain minimisation with a monotone search and constraints checked first
// (the solver's defaults), ending early when a stop is asked for.
fsqp::Summary solve(Building& b, int maxIterations, const Problem& p, Buffers& k, int n) {
  fsqp::Problem problem;
  problem.variables = n;
  problem.nonlinearInequalities = p.counts.nonlinearInequalities;
  problem.inequalities = p.counts.inequalities;
  problem.nonlinearEqualities = p.counts.nonlinearEqualities;
  problem.equalities = p.counts.equalities;
  problem.lower = k.lower.data();
  problem.upper = k.upper.data();
  problem.objective = p.objective;
  problem.constraints = p.constraints;
  problem.objectiveGradient = p.objectiveGradient;
  problem.constraintGradient = p.constraintGradient;
  problem.userData = &b;
  fsqp::Options options;
  options.printLevel = kSolverPrintLevel;
  options.maxIterations = maxIterations;
  options.infiniteBound = kInfiniteBound;
  options.directionTolerance = kDirectionNormTolerance;
  options.equalityTolerance = kEqualityTolerance;
  options.minimumDifferenceStep = kMinimumDifferenceStep;
  options.shouldStop = runStopRequested;
  return fsqp::solve(problem, options, k.x.data());
}

// The solver's normal end, ‖d0‖ ≤ eps, is judged with the quasi-Newton
// Hessian the run built up, and one that overstates the curvature gives a
// short d0 far from the optimum: a room a few thousandths of a foot inside
// the wall it should lie on, where the objective still falls by tens of
// dollars a foot. Such an end is tested again by a new run from the same
// point, whose first d0 is the projected gradient step (identity Hessian);
// the run's outcome is the first end that this fresh test confirms, within
// the run's iteration bound. An end it cannot improve on (a failed line
// search from the point) stands as the solver reached it.
fsqp::Summary solveConfirmed(Building& b, int maxIterations, const Problem& p, Buffers& k, int n) {
  fsqp::Summary summary = solve(b, maxIterations, p, k, n);
  const bool startFeasible = summary.startFeasible;
  const bool feasiblePointGenerated = summary.feasiblePointGenerated;
  int iterations = summary.iterations;
  std::vector<double> confirmedAt;
  while (summary.status == fsqp::Status::Converged && summary.iterations > 0) {
    confirmedAt = k.x;
    fsqp::Summary again = solve(b, maxIterations - iterations, p, k, n);
    const fsqp::Status s = again.status;
    if (s != fsqp::Status::Converged && s != fsqp::Status::IterationLimit &&
        s != fsqp::Status::Interrupted) {
      k.x = confirmedAt;
      break;
    }
    iterations += again.iterations;
    summary = std::move(again);
  }
  summary.iterations = iterations;
  summary.startFeasible = startFeasible;
  summary.feasiblePointGenerated = feasiblePointGenerated;
  return summary;
}

// A stop asked for before the solver started: the design is the run's start
// (restored, if the restoration finished) and the solver is not started.
RunOutcome stoppedBeforeSolving(Building& b) {
  RunOutcome o;
  o.reported = true;
  o.status = Stopped;
  o.objective = b.sumObjectives();
  o.solverStatus = fsqp::statusName(fsqp::Status::Interrupted);
  return o;
}

RunOutcome run(Building& b, int maxIterations, const Problem& p) {
  const int n = designVariableCount(b);
  Buffers k;
  try {
    k.lower.resize(n + 1);
    k.upper.resize(n + 1);
    k.x.resize(n + 1);
  } catch (const std::bad_alloc&) {
    std::printf("\nProblem allocating memory\n\n");
    return RunOutcome{};
  }
  fillDesignBounds(b, k.lower.data(), k.upper.data(), n);
  int unsavedFiles = saveDesignReported(kStartFile, b) ? 0 : 1;
  getDesignVariables(b, k.x.data(), n);
  double restorationSeconds = 0.0;
  const auto timedRestore = [&] {
    const auto start = std::chrono::steady_clock::now();
    const bool found = restoreStart(b, p, k.lower, k.upper, k.x, n);
    restorationSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return found;
  };
  bool restored = timedRestore();
  if (runStopRequested()) {
    RunOutcome outcome = stoppedBeforeSolving(b);
    outcome.unsavedFiles = unsavedFiles;
    outcome.restorationSeconds = restorationSeconds;
    return outcome;
  }

  fsqp::Summary summary = solveConfirmed(b, maxIterations, p, k, n);
  if (endedNearFeasible(summary)) {
    // Polish the nearly feasible point to a strictly feasible one and let
    // the main phase run from there; failing that, take it as it is.
    setDesignVariables(k.x.data(), b, n);
    if (timedRestore()) {
      restored = true;
      summary = solveConfirmed(b, maxIterations, p, k, n);
    } else {
      acceptNearFeasible(summary);
    }
  }
  if (restored && summary.startFeasible) {
    // The run as a whole began infeasible and reached a feasible point.
    summary.startFeasible = false;
    summary.feasiblePointGenerated = true;
  }

  setDesignVariables(k.x.data(), b, n);
  if (!saveDesignReported(kEndFile, b)) ++unsavedFiles;
  RunOutcome outcome = runOutcomeOf(summary, k.x.data(), n);
  outcome.unsavedFiles = unsavedFiles;
  outcome.restorationSeconds = restorationSeconds;
  return outcome;
}

}  // namespace

bool endedNearFeasible(const fsqp::Summary& summary) {
  return summary.status == fsqp::Status::NoNonlinearFeasiblePoint &&
         summary.maxViolation <= kViolationTolerance;
}

void acceptNearFeasible(fsqp::Summary& summary) {
  summary.status = fsqp::Status::LineSearchFailed;
  summary.inform = fsqp::informOf(summary.status);
  summary.feasiblePointGenerated = true;
}

RunOutcome runOutcomeOf(const fsqp::Summary& summary, const double* x, int n) {
  RunOutcome o;
  o.reported = summary.status != fsqp::Status::InconsistentInput;
  o.objective = summary.objective;
  o.iterations = summary.iterations;
  o.maxViolation = summary.maxViolation;
  o.solverStatus = fsqp::statusName(summary.status);
  o.feasibility = feasibilityAfterAbnormalEnd(summary);
  switch (summary.status) {
    case fsqp::Status::Converged:
      o.status = LocalOptimum;
      o.feasibility = FeasibleReached;
      o.optimum.assign(x, x + n);
      break;
    case fsqp::Status::IterationLimit:
      o.status = MaxIterationsReached;
      break;
    case fsqp::Status::LineSearchFailed:
      o.status = LineSearchFailed;
      break;
    case fsqp::Status::IteratesEqual:
      o.status = IteratesEqual;
      break;
    case fsqp::Status::NoLinearFeasiblePoint:
    case fsqp::Status::NoNonlinearFeasiblePoint:
      o.status = Infeasible;
      o.feasibility = Infeasible;
      break;
    case fsqp::Status::DescentDirectionFailed:
    case fsqp::Status::InteriorDirectionFailed:
    case fsqp::Status::PenaltyTooLarge:
      o.status = Infeasible;
      break;
    case fsqp::Status::Interrupted:
      o.status = Stopped;  // at the last accepted iterate; no optimum
      break;
    case fsqp::Status::InconsistentInput:
      o.status = NotRun;  // the solver rejected its input: no outcome to report
      break;
  }
  return o;
}

RunOutcome runOptimization(Building& b, int maxIterations) {
  return run(b, maxIterations,
             Problem{normalProblemCounts(b), false, objectiveCallback, constraintCallback,
                     objectiveGradientSkipping, constraintGradientSkipping});
}

RunOutcome runTunneling(Building& b, int maxIterations) {
  if (b.referenceDesign == nullptr || b.referenceDesign->unitCount < b.unitCount) {
    std::printf("\n--Tunneling has no reference design for this layout.\n");
    return RunOutcome{};
  }
  return run(b, maxIterations,
             Problem{tunnelingProblemCounts(b), true, tunnelingObjectiveCallback,
                     tunnelingConstraintCallback, fsqp::objectiveForwardDifference,
                     tunnelingConstraintGradientSkipping});
}

SolverRuns feasibleSqpRuns() {
  return SolverRuns{runOptimization, runTunneling};
}

}  // namespace planwright
