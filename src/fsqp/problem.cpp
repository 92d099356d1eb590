// Counting front of the caller's callbacks.
#include "fsqp/problem.h"

namespace planwright::fsqp {

namespace {
// The objective is function 1 of its callback: the solver handles one objective.
constexpr int kObjectiveIndex = 1;
}  // namespace

// The value starts at 0, so a callback that writes nothing yields 0 instead of an indeterminate
// number.
double ProblemFunctions::objective(const Eigen::VectorXd& x) {
  double value = 0.0;
  problem_.objective(problem_.variables, kObjectiveIndex, x.data(), &value, problem_.userData);
  ++evaluations_.objectiveCalls;
  return value;
}

// j reaches the callback unchanged, so it must already follow the problem's constraint numbering.
double ProblemFunctions::constraint(int j, const Eigen::VectorXd& x) {
  double value = 0.0;
  problem_.constraints(problem_.variables, j, x.data(), &value, problem_.userData);
  ++evaluations_.constraintCalls;
  return value;
}

// The routine receives the raw objective callback, not this counting front, so evaluations it
// makes for differences leave objectiveCalls alone. The value passed in must belong to the same x.
void ProblemFunctions::objectiveGradient(const Eigen::VectorXd& x, double value,
                                         Eigen::VectorXd& gradient) {
  // Sized first because the routine writes through a bare pointer; resize does not clear, so the
  // routine has to set all n entries.
  gradient.resize(problem_.variables);
  problem_.objectiveGradient(problem_.variables, kObjectiveIndex, x.data(), value, gradient.data(),
                             problem_.objective, minimumStep_, problem_.userData);
  ++evaluations_.objectiveGradients;
}

void ProblemFunctions::constraintGradient(int j, const Eigen::VectorXd& x, double value,
                                          Eigen::VectorXd& gradient) {
  gradient.resize(problem_.variables);
  problem_.constraintGradient(problem_.variables, j, x.data(), value, gradient.data(),
                              problem_.constraints, minimumStep_, problem_.userData);
  ++evaluations_.constraintGradients;
}

}  // namespace planwright::fsqp
