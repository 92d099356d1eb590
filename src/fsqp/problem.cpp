// Counting front of the caller's callbacks.
#include "fsqp/problem.h"

namespace planwright::fsqp {

namespace {
// The objective is function 1 of its callback: the solver handles one objective.
constexpr int kObjectiveIndex = 1;
}  // namespace

ProblemSizes sizesOf(const Problem& problem) {
  ProblemSizes sizes;
  sizes.variables = problem.variables;
  sizes.nonlinearInequalities = problem.nonlinearInequalities;
  sizes.inequalities = problem.inequalities;
  sizes.nonlinearEqualities = problem.nonlinearEqualities;
  sizes.equalities = problem.equalities;
  return sizes;
}

double ProblemFunctions::objective(const Eigen::VectorXd& x) {
  double value = 0.0;
  problem_.objective(sizes_.variables, kObjectiveIndex, x.data(), &value, problem_.userData);
  ++counts_.objectiveCalls;
  return value;
}

double ProblemFunctions::constraint(int j, const Eigen::VectorXd& x) {
  double value = 0.0;
  problem_.constraints(sizes_.variables, j, x.data(), &value, problem_.userData);
  ++counts_.constraintCalls;
  return value;
}

void ProblemFunctions::objectiveGradient(const Eigen::VectorXd& x, double value,
                                         Eigen::VectorXd& gradient) {
  gradient.resize(sizes_.variables);
  problem_.objectiveGradient(sizes_.variables, kObjectiveIndex, x.data(), value, gradient.data(),
                             problem_.objective, minimumStep_, problem_.userData);
  ++counts_.objectiveGradients;
}

void ProblemFunctions::constraintGradient(int j, const Eigen::VectorXd& x, double value,
                                          Eigen::VectorXd& gradient) {
  gradient.resize(sizes_.variables);
  problem_.constraintGradient(sizes_.variables, j, x.data(), value, gradient.data(),
                              problem_.constraints, minimumStep_, problem_.userData);
  ++counts_.constraintGradients;
}

}  // namespace planwright::fsqp
