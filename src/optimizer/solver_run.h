// One solver run on the current design: the normal problem (runOptimization)
// or the tunneling problem (runTunneling), from the building as it stands, for
// at most maxIterations iterations. The final iterate is left in the building;
// the design is saved as "CurrentLayout" before and "FinalLayout" after; the
// outcome comes back as a value for the strategy to file and act on.
//
// A start that breaks a nonlinear inequality first goes through the
// feasibility restoration (restoration/feasibility_restoration.h), so the
// solver's main phase begins feasible; if the restoration finds nothing, the
// solver's own feasibility phase runs from the start as it was. A feasibility phase that
// stalls within the reports' tolerance is finished rather than abandoned. A
// normal end counts only once the solver's convergence test also holds from a
// fresh start at that point (within the iteration bound); otherwise the run
// goes on from there.
#pragma once

#include <Eigen/Dense>
#include <vector>

#include "fsqp/summary.h"
#include "fsqp/warm_start.h"
#include "optimizer/optimizer_state.h"
#include "optimizer/problem_callbacks.h"

namespace planwright {

// Solver settings of every run.
constexpr int kSolverMode = 100;  // plain minimisation, monotone line search
constexpr int kSolverPrintLevel = 1;
constexpr double kInfiniteBound = 1e10;
constexpr double kDirectionNormTolerance = 0.01;
constexpr double kEqualityTolerance = 0.01;
constexpr double kMinimumDifferenceStep = 0.001;

// The quasi-Newton Hessian one run of the normal problem leaves for the
// next. A round of a few iterations that starts again from the identity
// spends them building the curvature up again, and large designs then take
// most of their rounds to converge. The next run starts from it only when
// it continues where this one ended: the same design, every unit but the
// boundary where the run left it (the rounds refit the boundary), after an
// iteration limit and without a restoration in between; otherwise from the
// identity, as a run without a carry does.
struct HessianCarry {
  Eigen::MatrixXd hessian;      // empty: none to carry
  std::vector<double> endedAt;  // the final iterate of the run that left it
  fsqp::WarmStart warmStart;    // the solver's own start from that run's end
  // The global placements the restorations of the earlier runs tried and
  // found no start in: the next run's restoration tries further ones.
  int placementsTried = 0;
};

// The hook is called before every evaluation the run makes and asked at its
// safe points whether to stop (problem_callbacks.h). With carry, the run
// takes its Hessian from there and leaves its own.
RunOutcome runOptimization(Building& b, int maxIterations, const EvaluationHook& hook = {},
                           HessianCarry* carry = nullptr);
RunOutcome runTunneling(Building& b, int maxIterations, const EvaluationHook& hook = {});
// The real runs, each given `hook`; the optimization runs share one carry.
SolverRuns feasibleSqpRuns(const EvaluationHook& hook);

// The optimizer's reading of a run: the solver's facts from its summary, with
// what the optimizer did around the solver added. The summary itself stays as
// the solver wrote it.
struct RunReading {
  int iterations = 0;  // over every solver run that makes up the run
  // The facts of the run's first solver run, as the solver reported them.
  bool startFeasible = false;
  bool feasiblePointGenerated = false;
  // The restoration gave the solver a feasible start: the run as a whole
  // began infeasible.
  bool restored = false;
  // A feasibility phase that stalled within the reports' tolerance
  // (endedNearFeasible) was taken as it is: a stuck run at a feasible point.
  bool nearFeasibleAccepted = false;
};
// The summary's own facts, nothing added.
RunReading readingOf(const fsqp::Summary& summary);

// A run's outcome from the solver's summary of its last solver run and the
// optimizer's reading; x holds the n values of the final iterate.
RunOutcome runOutcomeOf(const fsqp::Summary& summary, const RunReading& reading, const double* x,
                        int n);
// The same with the summary read as it is.
RunOutcome runOutcomeOf(const fsqp::Summary& summary, const double* x, int n);

// A feasibility phase that stalled with every violation within the reports'
// tolerance (kViolationTolerance): the point counts as feasible, as the
// reports count it, and the run as stuck rather than infeasible.
bool endedNearFeasible(const fsqp::Summary& summary);

}  // namespace planwright
