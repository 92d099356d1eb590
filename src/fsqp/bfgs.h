// Powell's damped BFGS update of the Lagrangian Hessian approximation H:
//
//   s = x⁺ − x,  y = ∇L(x⁺) − ∇L(x),
//   θ = 1 if sᵀy ≥ 0.2 sᵀHs, else 0.8 sᵀHs / (sᵀHs − sᵀy),
//   η = θy + (1 − θ)Hs,
//   H⁺ = H − Hs sᵀH / sᵀHs + ηηᵀ / sᵀη.
//
// The damping keeps sᵀη ≥ 0.2 sᵀHs > 0, so H stays positive definite even where
// the Lagrangian has negative curvature along s (non-overlap constraints). It
// still lets the curvature along a repeated direction shrink by up to 5× per
// update, and a nearly singular H ruins the accuracy of the QPs, so the update
// ends with a conditioning safeguard:
//
//   H⁺ ← H⁺ + max(0, λ_max/κ − λ_min)·I,   κ = kMaxHessianCondition,
//
// with λ_max bounded by ‖H⁺‖∞ and λ_min estimated by inverse iteration; H⁺ is
// reset to I if it is not numerically positive definite.
#pragma once

#include <Eigen/Dense>
#include <functional>

namespace planwright::fsqp {

constexpr double kMaxHessianCondition = 1e8;

// The two rank-one terms of one update; none when the step is too short to
// carry curvature information (H is then left as it is).
struct BfgsTerms {
  bool apply = false;
  Eigen::VectorXd Hs, eta;
  double sHs = 0.0, sEta = 0.0;
};

BfgsTerms dampedBfgsTerms(const Eigen::MatrixXd& H, const Eigen::VectorXd& s,
                          const Eigen::VectorXd& y);
// H ← H − Hs Hsᵀ/sᵀHs + ηηᵀ/sᵀη, kept exactly symmetric.
void applyBfgsTerms(Eigen::MatrixXd& H, const BfgsTerms& terms);

// The safeguard's shift of the diagonal (0 when none is needed), with
// `inverseTimes` v = H⁻¹v for the inverse iteration.
double conditionLift(const Eigen::MatrixXd& H,
                     const std::function<Eigen::VectorXd(const Eigen::VectorXd&)>& inverseTimes);

void dampedBfgsUpdate(Eigen::MatrixXd& H, const Eigen::VectorXd& s, const Eigen::VectorXd& y);

// The conditioning safeguard alone.
void boundCondition(Eigen::MatrixXd& H);

}  // namespace planwright::fsqp
