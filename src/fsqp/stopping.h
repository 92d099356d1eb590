// The stopping tests of a run, one small named function each.
#pragma once

#include <Eigen/Dense>
#include <vector>

namespace planwright::fsqp {

// Normal end: the SQP direction is short …
inline bool directionConverged(double d0Norm, double eps) {
  return d0Norm <= eps;
}
// … and every nonlinear equality is within its tolerance.
inline bool equalitiesWithinTolerance(double largestResidual, double epseqn) {
  return largestResidual <= epseqn;
}
inline bool iterationLimitReached(int iterations, int limit) {
  return iterations >= limit;
}
// Consecutive iterates equal to machine precision: ‖x⁺ − x‖∞ ≤ ε·max(1, ‖x‖∞).
bool iteratesEqual(const Eigen::VectorXd& previous, const Eigen::VectorXd& next);
bool penaltyExceedsBound(const Eigen::VectorXd& penalties, double bigbnd);
// The feasibility phase makes no real progress: over the last few iterations
// its largest violation fell by less than a small fraction of itself.
bool feasibilityStalled(const std::vector<double>& largestViolations);

}  // namespace planwright::fsqp
