// Backtracking arc search; see arc_search.h.
#include "fsqp/arc_search.h"

#include <algorithm>

namespace planwright::fsqp {

namespace {
constexpr double kArmijoFraction = 0.1;  // α
constexpr double kStepShrink = 0.5;      // β
// Trial points must satisfy the linear set to this relative tolerance: they are
// convex combinations of x, x + d and x + d + d̃, which the programs keep in it,
// so only roundoff separates them from it.
constexpr double kLinearTolerance = 1e-9;

double ceiling(const ArcSearchRequest& request, double t) {
  return std::max(request.reference + kArmijoFraction * t * request.slope, request.floor);
}
}  // namespace

bool passesAt(const LinearSet& linear, const PointData& point, const ArcSearchRequest& request,
              double t) {
  const bool feasible = point.constraints.size() == 0 || point.constraints.maxCoeff() <= 0.0;
  return feasible && linear.contains(point.x, kLinearTolerance) &&
         point.maxObjective() <= ceiling(request, t);
}

ArcSearchResult arcSearch(PhaseModel& model, const LinearSet& linear, const Eigen::VectorXd& x,
                          const Eigen::VectorXd& d, const Eigen::VectorXd& correction,
                          const ArcSearchRequest& request, PointData& trial) {
  ArcSearchResult result;
  int first = kObjectiveFunction;
  for (double t = 1.0;
       t >= std::numeric_limits<double>::epsilon() && result.trials < request.maxTrials;
       t *= kStepShrink) {
    ++result.trials;
    const Eigen::VectorXd y = linear.clampToBounds(x + t * d + (t * t) * correction);
    if (!linear.contains(y, kLinearTolerance)) continue;
    if (model.evaluateTrial(y, ceiling(request, t), trial, first)) {
      result.found = true;
      result.step = t;
      return result;
    }
  }
  return result;
}

}  // namespace planwright::fsqp
