// The iteration body shared by both phases; see sqp_step.h.
#include "fsqp/sqp_step.h"

#include <vector>

namespace planwright::fsqp {

namespace {
// Multipliers above this mark a constraint as binding for the correction.
constexpr double kBindingMultiplier = 0.0;

std::vector<char> bindingConstraints(const Direction& d0, const Direction& d1) {
  const Eigen::VectorXd& a = d0.multipliers.constraints;
  const Eigen::VectorXd& b = d1.multipliers.constraints;
  std::vector<char> binding(a.size(), 0);
  for (int j = 0; j < a.size(); ++j)
    binding[j] = a[j] > kBindingMultiplier || b[j] > kBindingMultiplier;
  return binding;
}
}  // namespace

StepResult searchStep(PhaseModel& model, const LinearSet& linear, const PointData& point,
                      const Direction& d0, const FactoredHessian& H, double reference, double floor,
                      PointData& next, const Direction* previousInterior) {
  StepResult result;
  result.interior = interiorDirection(point, linear, previousInterior);
  const Direction& d1 = result.interior;
  if (!d1.ok) {
    result.status = StepStatus::InteriorDirectionFailed;
    result.message = d1.message;
    return result;
  }
  const Eigen::VectorXd d = combineDirections(point, d0.d, d1.d);
  result.directionNorm = d.norm();

  PointData atStep;
  model.evaluate(linear.clampToBounds(point.x + d), atStep);
  const Eigen::VectorXd correction =
      arcCorrection(point, atStep, d, H, linear, bindingConstraints(d0, d1), d0);

  ArcSearchRequest request;
  request.reference = reference;
  request.slope = predictedDecrease(point, d);
  request.floor = floor;
  ArcSearchResult search;
  if (passesAt(linear, atStep, request, 1.0)) {
    // x + d itself is acceptable: the corrected full step is still preferred
    // (its correction also descends), but when it fails the straight step is
    // taken rather than shortening the arc. The correction's margins push
    // every binding constraint inward; where binding constraints form chains
    // (boxes packed against one another) the pushes add up along them and can
    // cost more objective than d gains, and the arc search then crawls at
    // t ≈ 1/32 without ever reaching ‖d0‖ ≤ eps. Either point passes the
    // same test as every trial of the search, so iterates stay feasible.
    ArcSearchRequest fullStep = request;
    fullStep.maxTrials = 1;
    search = arcSearch(model, linear, point.x, d, correction, fullStep, next);
    if (!search.found) {
      next = std::move(atStep);
      search.found = true;
      search.step = 1.0;
    }
  } else {
    search = arcSearch(model, linear, point.x, d, correction, request, next);
  }
  result.trials = search.trials;
  result.step = search.step;
  result.status = search.found ? StepStatus::Taken : StepStatus::LineSearchFailed;
  return result;
}

void completeStep(PhaseModel& model, const PointData& point, const DirectionMultipliers& m,
                  PointData& next, FactoredHessian& H) {
  model.differentiate(next);
  const Eigen::VectorXd y = lagrangianGradient(next, m) - lagrangianGradient(point, m);
  H.update(next.x - point.x, y);
}

}  // namespace planwright::fsqp
