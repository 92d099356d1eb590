// Stopping tests; see stopping.h.
#include "fsqp/stopping.h"

#include <algorithm>
#include <limits>

namespace planwright::fsqp {

namespace {
// Window and fraction of the stall test of the feasibility phase.
constexpr int kStallWindow = 10;
constexpr double kStallFraction = 0.01;
}  // namespace

bool iteratesEqual(const Eigen::VectorXd& previous, const Eigen::VectorXd& next) {
  const double scale = std::max(1.0, previous.lpNorm<Eigen::Infinity>());
  return (next - previous).lpNorm<Eigen::Infinity>() <=
         std::numeric_limits<double>::epsilon() * scale;
}

// The size test must come first, since Eigen's maxCoeff needs at least one coefficient; an empty
// vector never exceeds the bound.
bool penaltyExceedsBound(const Eigen::VectorXd& penalties, double bigbnd) {
  return penalties.size() > 0 && penalties.maxCoeff() > bigbnd;
}

bool feasibilityStalled(const std::vector<double>& largestViolations) {
  const int count = static_cast<int>(largestViolations.size());
  if (count <= kStallWindow) return false;
  // Eleven entries are the fewest that get here, and then the first is compared with the last: 2.0
  // falling to 1.99 gains 0.01, less than 0.02, so it counts as stalled.
  const double before = largestViolations[count - 1 - kStallWindow];
  const double now = largestViolations.back();
  return before - now < kStallFraction * before;
}

}  // namespace planwright::fsqp
