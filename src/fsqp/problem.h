// The problem as the solver sees it: the caller's description (Problem), how
// its constraints are grouped and numbered, and the caller's callbacks behind
// a counting front.
//
// Constraint numbering j = 1, 2, …: nonlinear inequalities 1..nineqn, linear
// inequalities up to nineq, nonlinear equalities up to nineq+neqn, linear
// equalities up to nineq+neq. Inequalities hold when g_j(x) ≤ 0, equalities
// when h_j(x) = 0. Linearity is known only from this grouping.
#pragma once

#include <Eigen/Dense>

#include "fsqp/callbacks.h"
#include "fsqp/finite_difference.h"

namespace planwright::fsqp {

// What to minimise: n variables with their bounds, the objective and the
// constraints in the numbering above, and the routines that evaluate them.
// The solver reads the arrays and calls the routines during the run only; it
// keeps nothing of them afterwards.
struct Problem {
  int variables = 0;              // n ≥ 1
  int nonlinearInequalities = 0;  // nineqn: constraints 1..nineqn, at most nineq
  int inequalities = 0;           // nineq: all inequalities, nonlinear ones first
  int nonlinearEqualities = 0;    // neqn: the first neqn equalities, at most neq
  int equalities = 0;             // neq; no more linear equalities than variables
  // n entries each; a bound at or beyond ±Options::infiniteBound is no bound.
  const double* lower = nullptr;
  const double* upper = nullptr;
  FunctionCallback objective = nullptr;    // f, function 1 of its callback
  FunctionCallback constraints = nullptr;  // g_j and h_j; may be null without constraints
  // Gradients of f and of each constraint; forward differences unless the
  // caller knows better (a routine that skips what a function does not read).
  GradientCallback objectiveGradient = forwardDifferenceGradient;
  GradientCallback constraintGradient = forwardDifferenceGradient;
  void* userData = nullptr;  // passed untouched to every callback

  int constraintCount() const { return inequalities + equalities; }
};

struct ProblemSizes {
  int variables = 0;
  int nonlinearInequalities = 0;  // nineqn
  int inequalities = 0;           // nineq
  int nonlinearEqualities = 0;    // neqn
  int equalities = 0;             // neq

  int linearInequalities() const { return inequalities - nonlinearInequalities; }
  int linearEqualities() const { return equalities - nonlinearEqualities; }
  int constraints() const { return inequalities + equalities; }
  // Solver indices (from 1) of the k-th member (from 0) of each group.
  int nonlinearInequalityIndex(int k) const { return k + 1; }
  int linearInequalityIndex(int k) const { return nonlinearInequalities + k + 1; }
  int nonlinearEqualityIndex(int k) const { return inequalities + k + 1; }
  int linearEqualityIndex(int k) const { return inequalities + nonlinearEqualities + k + 1; }
};

ProblemSizes sizesOf(const Problem& problem);

// Calls made by the solver itself; calls that a gradient routine makes on its
// own count as one gradient each.
struct EvaluationCounts {
  int objectiveCalls = 0;
  int constraintCalls = 0;
  int objectiveGradients = 0;
  int constraintGradients = 0;
};

class ProblemFunctions {
 public:
  // minimumStep is passed to the gradient routines.
  ProblemFunctions(const Problem& problem, double minimumStep)
      : sizes_(sizesOf(problem)), problem_(problem), minimumStep_(minimumStep) {}

  const ProblemSizes& sizes() const { return sizes_; }
  const EvaluationCounts& counts() const { return counts_; }

  double objective(const Eigen::VectorXd& x);
  double constraint(int j, const Eigen::VectorXd& x);
  // Gradients at x, given the function's value there.
  void objectiveGradient(const Eigen::VectorXd& x, double value, Eigen::VectorXd& gradient);
  void constraintGradient(int j, const Eigen::VectorXd& x, double value, Eigen::VectorXd& gradient);

 private:
  ProblemSizes sizes_;
  const Problem& problem_;
  double minimumStep_;
  EvaluationCounts counts_;
};

}  // namespace planwright::fsqp
