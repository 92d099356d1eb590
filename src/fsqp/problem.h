// The problem as the solver sees it: the caller's description (Problem), how
// its constraints are grouped and numbered, and the caller's callbacks behind
// a counting front.
//
// Constraints are numbered as constraint_counts.h says. Inequalities hold when
// g_j(x) ≤ 0, equalities when h_j(x) = 0. Linearity is known only from that
// grouping.
#pragma once

#include <Eigen/Dense>

#include "fsqp/callbacks.h"
#include "fsqp/constraint_counts.h"
#include "fsqp/finite_difference.h"

namespace planwright::fsqp {

// What to minimise: n variables with their bounds, the objective and the
// constraints in the numbering above, and the routines that evaluate them.
// The solver reads the arrays and calls the routines during the run only; it
// keeps nothing of them afterwards.
struct Problem {
  int variables = 0;        // n ≥ 1
  ConstraintCounts counts;  // no more linear equalities than variables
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
};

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
      : problem_(problem), minimumStep_(minimumStep) {}

  int variables() const { return problem_.variables; }
  const ConstraintCounts& constraintCounts() const { return problem_.counts; }
  const EvaluationCounts& evaluations() const { return evaluations_; }

  double objective(const Eigen::VectorXd& x);
  double constraint(int j, const Eigen::VectorXd& x);
  // Gradients at x, given the function's value there.
  void objectiveGradient(const Eigen::VectorXd& x, double value, Eigen::VectorXd& gradient);
  void constraintGradient(int j, const Eigen::VectorXd& x, double value, Eigen::VectorXd& gradient);

 private:
  const Problem& problem_;
  double minimumStep_;
  EvaluationCounts evaluations_;
};

}  // namespace planwright::fsqp
