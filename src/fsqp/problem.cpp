// Counting front of the caller's callbacks.
#include "fsqp/problem.h"

namespace planwright::fsqp {

namespace {
// The objective is function 1 of its callback: the solver handles one objective.
constexpr int kObjectiveIndex = 1;
}  // namespace

double ProblemFunctions::objective(const Eigen::VectorXd& x) {
  double value = 0.0;
  callbacks_.objective(sizes_.variables, kObjectiveIndex, x.data(), &value, callbacks_.userData);
  ++counts_.objectiveCalls;
  return value;
}

double ProblemFunctions::constraint(int j, const Eigen::VectorXd& x) {
  double value = 0.0;
  callbacks_.constraints(sizes_.variables, j, x.data(), &value, callbacks_.userData);
  ++counts_.constraintCalls;
  return value;
}

void ProblemFunctions::objectiveGradient(const Eigen::VectorXd& x, double value,
                                         Eigen::VectorXd& gradient) {
  gradient.resize(sizes_.variables);
  callbacks_.objectiveGradient(sizes_.variables, kObjectiveIndex, x.data(), value, gradient.data(),
                               callbacks_.objective, callbacks_.minimumStep, callbacks_.userData);
  ++counts_.objectiveGradients;
}

void ProblemFunctions::constraintGradient(int j, const Eigen::VectorXd& x, double value,
                                          Eigen::VectorXd& gradient) {
  gradient.resize(sizes_.variables);
  callbacks_.constraintGradient(sizes_.variables, j, x.data(), value, gradient.data(),
                                callbacks_.constraints, callbacks_.minimumStep,
                                callbacks_.userData);
  ++counts_.constraintGradients;
}

}  // namespace planwright::fsqp
