// The problem as the solver sees it: how its constraints are grouped and
// numbered, and the caller's callbacks behind a counting front.
//
// Constraint numbering j = 1, 2, …: nonlinear inequalities 1..nineqn, linear
// inequalities up to nineq, nonlinear equalities up to nineq+neqn, linear
// equalities up to nineq+neq. Inequalities hold when g_j(x) ≤ 0, equalities
// when h_j(x) = 0. Linearity is known only from this grouping.
#pragma once

#include <Eigen/Dense>

#include "fsqp/callbacks.h"

namespace planwright::fsqp {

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

struct Callbacks {
  FunctionCallback objective = nullptr;
  FunctionCallback constraints = nullptr;
  GradientCallback objectiveGradient = nullptr;
  GradientCallback constraintGradient = nullptr;
  void* userData = nullptr;
  double minimumStep = 0.0;  // passed to the gradient routines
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
  ProblemFunctions(const ProblemSizes& sizes, const Callbacks& callbacks)
      : sizes_(sizes), callbacks_(callbacks) {}

  const ProblemSizes& sizes() const { return sizes_; }
  const EvaluationCounts& counts() const { return counts_; }

  double objective(const Eigen::VectorXd& x);
  double constraint(int j, const Eigen::VectorXd& x);
  // Gradients at x, given the function's value there.
  void objectiveGradient(const Eigen::VectorXd& x, double value, Eigen::VectorXd& gradient);
  void constraintGradient(int j, const Eigen::VectorXd& x, double value, Eigen::VectorXd& gradient);

 private:
  ProblemSizes sizes_;
  Callbacks callbacks_;
  EvaluationCounts counts_;
};

}  // namespace planwright::fsqp
