#include "optimizer/solver_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "fsqp/fsqp.h"
#include "model/design_file.h"
#include "model/limits.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/reported_save.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/sparse_gradients.h"

namespace planwright {

namespace {

constexpr const char* kStartFile = "CurrentLayout";
constexpr const char* kEndFile = "FinalLayout";
// How many restorations in a row a design without a feasible start gets,
// each with placements of its own, before the runs stop asking for more.
constexpr int kFurtherStartSearches = 5;

// A problem kind as the runs pose it: the solver's problem (each run fills in
// its variables, bounds and user data) and what only the optimizer knows of it.
struct RunProblem {
  fsqp::Problem solver;
  bool keepsBoundaryCentre = false;  // the restoration must leave the boundary's centre
};

bool violatesNonlinearInequality(const Building& b) {
  for (int k = 0; k < b.constraintCounts[kInequality][kNonlinear]; ++k) {
    if (b.constraints[kInequality][kNonlinear][k]->evaluate() > 0.0) return true;
  }
  return false;
}

// Every bound met and every inequality of the problem below 0 at the design
// b holds, by the problem's own callbacks.
bool strictlyFeasible(Building& b, const fsqp::Problem& p) {
  const int n = p.variables;
  std::vector<double> x(n);
  getDesignVariables(b, x.data(), n);
  for (int i = 0; i < n; ++i) {
    if (x[i] < p.lower[i] || x[i] > p.upper[i]) return false;
  }
  for (int j = 1; j <= p.counts.inequalities; ++j) {
    double value = 0.0;
    p.constraints(n, j, x.data(), &value, p.userData);
    if (!(value < 0.0)) return false;
  }
  return true;
}

// A strictly feasible start in place of one that breaks a nonlinear
// inequality, if the restoration finds one; x then holds it.
// With carry, the restoration goes on from the placements earlier runs
// tried; moreToTry then says whether a further run would try new ones.
bool restoreStart(Building& b, const RunProblem& p, const EvaluationHook& hook,
                  std::vector<double>& x, HessianCarry* carry = nullptr,
                  bool* moreToTry = nullptr) {
  if (!violatesNonlinearInequality(b)) return false;
  RestorationOptions options;
  options.keepBoundaryCentre = p.keepsBoundaryCentre;
  if (carry != nullptr) options.firstRestart = carry->placementsTried;
  options.shouldStop = [&hook] { return hook.stopAsked(); };
  const RestorationResult r = restoreFeasibility(
      b, [&](const Building&) { return strictlyFeasible(b, p.solver); }, options);
  if (r.status == RestorationStatus::Interrupted) return false;  // the run says so
  if (!r.restored()) {
    std::printf("\n--No feasible start found (%s): the solver starts from the design as it is.\n",
                r.message.c_str());
    if (carry != nullptr && r.status == RestorationStatus::Failed) {
      carry->placementsTried += options.restarts;
      if (moreToTry != nullptr) {
        *moreToTry = carry->placementsTried < kFurtherStartSearches * options.restarts;
      }
    }
    return false;
  }
  getDesignVariables(b, x.data(), p.solver.variables);
  return true;
}

// Plain minimisation with a monotone search and constraints checked first
// (the solver's defaults), ending early when a stop is asked for.
fsqp::Summary solve(int maxIterations, const fsqp::Problem& problem, const EvaluationHook& hook,
                    std::vector<double>& x, Eigen::MatrixXd* hessian = nullptr,
                    fsqp::WarmStart* warmStart = nullptr) {
  fsqp::Options options;
  options.printLevel = kSolverPrintLevel;
  options.maxIterations = maxIterations;
  options.infiniteBound = kInfiniteBound;
  options.directionTolerance = kDirectionNormTolerance;
  options.equalityTolerance = kEqualityTolerance;
  options.minimumDifferenceStep = kMinimumDifferenceStep;
  options.shouldStop = [&hook] { return hook.stopAsked(); };
  options.hessian = hessian;
  options.warmStart = warmStart;
  return fsqp::solve(problem, options, x.data());
}

// A run bound to no iteration from a feasible start x, as the solver ends
// it (the iteration limit, x as it was) but without its first direction:
// that first program alone costs a large design as much as an iteration,
// and a caller that asks for no iteration wants the (restored) start and
// its figures.
fsqp::Summary unsolvedEnd(const fsqp::Problem& problem, const std::vector<double>& x) {
  fsqp::Summary end;
  end.status = fsqp::Status::IterationLimit;
  const int n = problem.variables;
  problem.objective(n, 1, x.data(), &end.objective, problem.userData);
  // The bounds count as the solver counts them: a start outside them is
  // not feasible, whatever its constraints say.
  for (int i = 0; i < n; ++i)
    end.maxViolation =
        std::max({end.maxViolation, problem.lower[i] - x[i], x[i] - problem.upper[i]});
  const fsqp::ConstraintCounts& c = problem.counts;
  for (int j = 1; j <= c.total(); ++j) {
    double value = 0.0;
    problem.constraints(n, j, x.data(), &value, problem.userData);
    const double violation = j <= c.inequalities ? std::max(0.0, value) : std::abs(value);
    end.maxViolation = std::max(end.maxViolation, violation);
  }
  end.startFeasible = end.maxViolation == 0.0;
  return end;
}

// The last solver run of a confirmed end, as the solver wrote it, and the
// optimizer's reading of the runs together.
struct ConfirmedRun {
  fsqp::Summary last;
  RunReading reading;
};

// The solver's normal end, ‖d0‖ ≤ eps, is judged with the quasi-Newton
// Hessian the run built up, and one that overstates the curvature gives a
// short d0 far from the optimum: a room a few thousandths of a foot inside
// the wall it should lie on, where the objective still falls by tens of
// dollars a foot. Such an end is tested again by a new run from the same
// point, whose first d0 is the projected gradient step (identity Hessian);
// the run's outcome is the first end that this fresh test confirms, within
// the run's iteration bound. An end it cannot improve on (a failed line
// search from the point) stands as the solver reached it.
ConfirmedRun solveConfirmed(int maxIterations, const fsqp::Problem& problem,
                            const EvaluationHook& hook, std::vector<double>& x,
                            Eigen::MatrixXd* hessian = nullptr,
                            fsqp::WarmStart* warmStart = nullptr) {
  if (maxIterations == 0) {
    // An infeasible start still gets the solver's own feasibility phase.
    ConfirmedRun run{unsolvedEnd(problem, x), {}};
    run.reading = readingOf(run.last);
    if (run.last.startFeasible) return run;
  }
  ConfirmedRun run{solve(maxIterations, problem, hook, x, hessian, warmStart), {}};
  run.reading = readingOf(run.last);
  std::vector<double> confirmedAt;
  while (run.last.status == fsqp::Status::Converged && run.last.iterations > 0) {
    // The fresh test's Hessian is another than the one carried.
    if (hessian != nullptr) hessian->resize(0, 0);
    confirmedAt = x;
    fsqp::Summary again = solve(maxIterations - run.reading.iterations, problem, hook, x);
    const fsqp::Status s = again.status;
    if (s != fsqp::Status::Converged && s != fsqp::Status::IterationLimit &&
        s != fsqp::Status::Interrupted) {
      x = confirmedAt;
      break;
    }
    run.reading.iterations += again.iterations;
    run.last = std::move(again);
  }
  return run;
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

// Whether the run starting at x continues where the carry's run ended:
// every value but the boundary's the same.
bool continuesCarry(const Building& b, const std::vector<double>& x, int n,
                    const HessianCarry& carry) {
  if (carry.hessian.rows() != n || static_cast<int>(carry.endedAt.size()) != n) return false;
  for (int k = b.boundary()->designVariableCount(); k < n; ++k) {
    if (x[k] != carry.endedAt[k]) return false;
  }
  return true;
}

RunOutcome run(Building& b, int maxIterations, RunProblem p, const EvaluationHook& hook,
               HessianCarry* carry = nullptr) {
  const int n = designVariableCount(b);
  std::vector<double> lower, upper, x;
  try {
    lower.resize(n + 1);
    upper.resize(n + 1);
    x.resize(n + 1);
  } catch (const std::bad_alloc&) {
    std::printf("\nProblem allocating memory\n\n");
    return RunOutcome{};
  }
  fillDesignBounds(b, lower.data(), upper.data(), n);
  CallbackData data{&b, &hook};
  fsqp::Problem& problem = p.solver;
  problem.variables = n;
  problem.lower = lower.data();
  problem.upper = upper.data();
  problem.userData = &data;

  std::vector<std::string> unsavedFiles;
  if (!saveDesignReported(kStartFile, b)) unsavedFiles.push_back(kStartFile);
  getDesignVariables(b, x.data(), n);
  double restorationSeconds = 0.0;
  bool moreStartsToTry = false;
  const auto timedRestore = [&] {
    const auto start = std::chrono::steady_clock::now();
    const bool found = restoreStart(b, p, hook, x, carry, &moreStartsToTry);
    restorationSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return found;
  };
  bool restored = timedRestore();
  if (hook.stopAsked()) {
    RunOutcome outcome = stoppedBeforeSolving(b);
    outcome.unsavedFiles = std::move(unsavedFiles);
    outcome.restorationSeconds = restorationSeconds;
    return outcome;
  }

  Eigen::MatrixXd* hessian = nullptr;
  fsqp::WarmStart* warmStart = nullptr;
  if (carry != nullptr) {
    if (restored || !continuesCarry(b, x, n, *carry)) {
      carry->hessian.resize(0, 0);
      carry->warmStart = {};
    }
    carry->endedAt.clear();
    hessian = &carry->hessian;
    warmStart = &carry->warmStart;
  }
  ConfirmedRun solved = solveConfirmed(maxIterations, problem, hook, x, hessian, warmStart);
  bool nearFeasibleAccepted = false;
  if (endedNearFeasible(solved.last)) {
    // Polish the nearly feasible point to a strictly feasible one and let
    // the main phase run from there; failing that, take it as it is.
    setDesignVariables(x.data(), b, n);
    data.held.forget();
    if (timedRestore()) {
      restored = true;
      if (hessian != nullptr) hessian->resize(0, 0);
      solved = solveConfirmed(maxIterations, problem, hook, x, hessian, warmStart);
    } else {
      nearFeasibleAccepted = true;
    }
  }
  solved.reading.restored = restored;
  solved.reading.nearFeasibleAccepted = nearFeasibleAccepted;

  setDesignVariables(x.data(), b, n);
  if (carry != nullptr && solved.last.status == fsqp::Status::IterationLimit) {
    carry->endedAt.assign(x.begin(), x.begin() + n);
  }
  if (!saveDesignReported(kEndFile, b)) unsavedFiles.push_back(kEndFile);
  RunOutcome outcome = runOutcomeOf(solved.last, solved.reading, x.data(), n);
  outcome.unsavedFiles = std::move(unsavedFiles);
  outcome.restorationSeconds = restorationSeconds;
  outcome.moreStartsToTry = moreStartsToTry && !restored;
  return outcome;
}

RunProblem posed(const fsqp::ConstraintCounts& counts, fsqp::FunctionCallback objective,
                 fsqp::FunctionCallback constraints, fsqp::GradientCallback objectiveGradient,
                 fsqp::GradientCallback constraintGradient, bool keepsBoundaryCentre) {
  RunProblem p;
  p.solver.counts = counts;
  p.solver.objective = objective;
  p.solver.constraints = constraints;
  p.solver.objectiveGradient = objectiveGradient;
  p.solver.constraintGradient = constraintGradient;
  p.keepsBoundaryCentre = keepsBoundaryCentre;
  return p;
}

}  // namespace

bool endedNearFeasible(const fsqp::Summary& summary) {
  return summary.status == fsqp::Status::NoNonlinearFeasiblePoint &&
         summary.maxViolation <= kViolationTolerance;
}

RunReading readingOf(const fsqp::Summary& summary) {
  RunReading r;
  r.iterations = summary.iterations;
  r.startFeasible = summary.startFeasible;
  r.feasiblePointGenerated = summary.feasiblePointGenerated;
  return r;
}

RunOutcome runOutcomeOf(const fsqp::Summary& summary, const double* x, int n) {
  return runOutcomeOf(summary, readingOf(summary), x, n);
}

RunOutcome runOutcomeOf(const fsqp::Summary& summary, const RunReading& reading, const double* x,
                        int n) {
  // A near-feasible end taken as it is reads as a stuck feasible run; a
  // restored start makes the run as a whole one that began infeasible and
  // reached a feasible point.
  const fsqp::Status status =
      reading.nearFeasibleAccepted ? fsqp::Status::LineSearchFailed : summary.status;
  const bool startFeasible = reading.startFeasible && !reading.restored;
  const bool feasiblePointGenerated = reading.feasiblePointGenerated ||
                                      reading.nearFeasibleAccepted ||
                                      (reading.restored && reading.startFeasible);
  RunOutcome o;
  o.reported = status != fsqp::Status::InconsistentInput;
  o.objective = summary.objective;
  o.iterations = reading.iterations;
  o.maxViolation = summary.maxViolation;
  o.solverStatus = fsqp::statusName(status);
  o.feasibility = !startFeasible && feasiblePointGenerated ? FeasibleReached : Infeasible;
  switch (status) {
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

RunOutcome runOptimization(Building& b, int maxIterations, const EvaluationHook& hook,
                           HessianCarry* carry) {
  return run(b, maxIterations,
             posed(normalProblemCounts(b), objectiveCallback, constraintCallback,
                   objectiveGradientSkipping, constraintGradientSkipping, false),
             hook, carry);
}

RunOutcome runTunneling(Building& b, int maxIterations, const EvaluationHook& hook) {
  if (b.referenceDesign == nullptr || b.referenceDesign->unitCount < b.unitCount) {
    std::printf("\n--Tunneling has no reference design for this layout.\n");
    return RunOutcome{};
  }
  return run(
      b, maxIterations,
      posed(tunnelingProblemCounts(b), tunnelingObjectiveCallback, tunnelingConstraintCallback,
            fsqp::objectiveForwardDifference, tunnelingConstraintGradientSkipping, true),
      hook);
}

SolverRuns feasibleSqpRuns(const EvaluationHook& hook) {
  auto carry = std::make_shared<HessianCarry>();
  return SolverRuns{
      [hook, carry](Building& b, int maxIterations) {
        return runOptimization(b, maxIterations, hook, carry.get());
      },
      [hook](Building& b, int maxIterations) { return runTunneling(b, maxIterations, hook); }};
}

SolverRuns feasibleSqpRuns() {
  return feasibleSqpRuns(EvaluationHook{});
}

}  // namespace planwright
