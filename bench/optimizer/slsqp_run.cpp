/*
 * Hands a layout problem to NLopt's SLSQP and turns the result into a SolverOutcome. The start
 * point is read from the building, and NLopt then drives the static callbacks, each of which
 * reaches the building through a Context passed as its data pointer. Calls are counted in a shared
 * record that is reset just before the solve and must be read before judgeRunEnd resets it again.
 */
#include "slsqp_run.h"

#include <nlopt.h>

#include <chrono>
#include <string>
#include <vector>

#include "call_counting.h"
#include "optimizer/design_vector.h"
#include "optimizer/solver_run.h"
#include "optimizer/sparse_gradients.h"

namespace planwright::bench {

namespace {

// SLSQP counts a constraint as met within this tolerance when it picks the
// point to return; the benchmark judges points by the same margin.
constexpr double kConstraintTolerance = kFeasibilityTolerance;

// Passed to NLopt as a raw pointer, so each instance must outlive nlopt_optimize.
struct Context {
  CallbackData callbackData;  // what our callbacks receive
  // Constraints are numbered from 1, inequalities first; the objective's Context holds 0 and does
  // not use it.
  int firstConstraint;        // solver number of the group's first constraint
};

// The value is computed even when a gradient is wanted, because the gradient routine takes f at x
// as an input. NLopt passes a null gradient when it needs the value alone.
double objective(unsigned n, const double* x, double* gradient, void* data) {
  CallbackData* b = &static_cast<Context*>(data)->callbackData;
  const int size = static_cast<int>(n);
  double f = 0.0;
  countedObjective(size, 1, x, &f, b);
  if (gradient != nullptr) {
    recordingObjectiveGradient(size, 1, x, f, gradient, countedObjective, kMinimumDifferenceStep,
                               b);
  }
  return f;
}

// One NLopt vector constraint per group: inequalities (c ≤ 0, our sign too)
// and equalities, each row by our own constraint callback and gradient.
void constraintGroup(unsigned m, double* result, unsigned n, const double* x, double* gradient,
                     void* data) {
  Context& c = *static_cast<Context*>(data);
  const int size = static_cast<int>(n);
  // Row k maps to solver constraint firstConstraint + k: with 12 inequalities the equality group
  // starts at 13, so its k = 2 is constraint 15. NLopt expects the gradients row by row, n entries
  // each, hence the offset k * n.
  for (unsigned k = 0; k < m; ++k) {
    const int j = c.firstConstraint + static_cast<int>(k);
    countedConstraint(size, j, x, &result[k], &c.callbackData);
    if (gradient != nullptr) {
      constraintGradientSkipping(size, j, x, result[k], gradient + k * n, countedConstraint,
                                 kMinimumDifferenceStep, &c.callbackData);
    }
  }
}

// Stops on evaluations, time or roundoff do not count as normal, so such a run is not reported as
// a local optimum even if its point is feasible.
bool isNormalEnd(nlopt_result r) {
  return r == NLOPT_SUCCESS || r == NLOPT_FTOL_REACHED || r == NLOPT_XTOL_REACHED ||
         r == NLOPT_STOPVAL_REACHED;
}

std::string describe(nlopt_result r) {
  switch (r) {
    case NLOPT_SUCCESS:
      return "success";
    case NLOPT_STOPVAL_REACHED:
      return "stopval reached";
    case NLOPT_FTOL_REACHED:
      return "ftol reached";
    case NLOPT_XTOL_REACHED:
      return "xtol reached";
    case NLOPT_MAXEVAL_REACHED:
      return "maxeval reached";
    case NLOPT_MAXTIME_REACHED:
      return "maxtime reached";
    case NLOPT_FAILURE:
      return "failure";
    case NLOPT_INVALID_ARGS:
      return "invalid args";
    case NLOPT_OUT_OF_MEMORY:
      return "out of memory";
    case NLOPT_ROUNDOFF_LIMITED:
      return "roundoff limited";
    case NLOPT_FORCED_STOP:
      return "forced stop";
    default:
      return "unknown";
  }
}

}  // namespace

SolverOutcome runSlsqp(Building& b, const SlsqpLimits& limits) {
  const LayoutProblem p = layoutProblemOf(b);
  const int n = p.variables;
  const int inequalities = p.counts.inequalities;
  const int equalities = p.counts.equalities;
  std::vector<double> x(n);
  getDesignVariables(b, x.data(), n);

  nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, static_cast<unsigned>(n));
  Context objectiveData{{&b}, 0};
  Context inequalityData{{&b}, 1};
  Context equalityData{{&b}, inequalities + 1};
  nlopt_set_lower_bounds(opt, p.lower.data());
  nlopt_set_upper_bounds(opt, p.upper.data());
  nlopt_set_min_objective(opt, objective, &objectiveData);
  if (inequalities > 0) {
    // May go out of scope before the solve, since NLopt copies the tolerances.
    const std::vector<double> tol(inequalities, kConstraintTolerance);
    nlopt_add_inequality_mconstraint(opt, inequalities, constraintGroup, &inequalityData,
                                     tol.data());
  }
  if (equalities > 0) {
    const std::vector<double> tol(equalities, kConstraintTolerance);
    nlopt_add_equality_mconstraint(opt, equalities, constraintGroup, &equalityData, tol.data());
  }
  nlopt_set_xtol_rel(opt, limits.xtolRel);
  nlopt_set_ftol_rel(opt, limits.ftolRel);
  nlopt_set_maxeval(opt, limits.maxEvaluations);
  nlopt_set_maxtime(opt, limits.maxSeconds);

  // Reset after all the setup, so that the counts and iterates belong to the timed solve alone.
  resetCallRecord(true);
  double f = 0.0;
  const auto start = std::chrono::steady_clock::now();
  const nlopt_result result = nlopt_optimize(opt, x.data(), &f);
  const auto end = std::chrono::steady_clock::now();

  SolverOutcome out;
  out.seconds = std::chrono::duration<double>(end - start).count();
  // Has to be taken before judgeRunEnd below, which resets the record.
  out.evaluations = callRecord().totalCalls();
  out.localOptimum = isNormalEnd(result);
  out.status = describe(result) + " (" + std::to_string(static_cast<int>(result)) + ")";
  // The message belongs to opt, so it is copied into the status before nlopt_destroy.
  if (const char* message = nlopt_get_errmsg(opt)) out.status += std::string(": ") + message;
  nlopt_destroy(opt);

  const std::vector<std::vector<double>> iterates = judgeRunEnd(b, p, x.data(), out);
  // The first recorded point is the start; each later one an accepted step.
  out.iterations = iterates.empty() ? 0 : static_cast<int>(iterates.size()) - 1;
  return out;
}

}  // namespace planwright::bench
