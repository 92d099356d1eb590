// The three quadratic programs of one SQP iteration at a point x of a phase
// (notation of phase_model.h; F = max_i φ_i(x), H the BFGS matrix, box and
// linear rows always imposed on x + d):
//
// d0, the SQP direction:
//   min_{d,γ} ½dᵀHd + γ   s.t. φ_i + ∇φ_iᵀd − F ≤ γ,  c_j + ∇c_jᵀd ≤ 0
//   (with one objective function simply min ½dᵀHd + ∇φᵀd);
// d1, a direction of first-order descent into the interior:
//   min_{d,γ} ½η‖d‖² + ½ϵγ² + γ   s.t. φ_i + ∇φ_iᵀd − F ≤ γ,  c_j + ∇c_jᵀd ≤ γ,
//   with ϵ a tiny term that makes the program strictly convex;
// the combination d = (1−ρ)d0 + ρd1, ρ = ‖d0‖^κ / (‖d0‖^κ + max(½, ‖d1‖^τ)),
//   which tilts d0 inward by an amount that vanishes as d0 → 0, with ρ further
//   capped so that d keeps at least half of d0's predicted decrease θ0:
//   ρ ≤ ½|θ0| / (θ1 − θ0) when θ1 > ½θ0 (θ the predicted change of F, below);
//   ρ stays positive while d0 ≠ 0, so d still enters the interior strictly;
// the correction d̃ that bends the arc x + td + t²d̃ back into the feasible set:
//   min_{d̃,γ} ½(d+d̃)ᵀH(d+d̃) + γ  s.t. φ_i(x+d) + ∇φ_iᵀd̃ − F ≤ γ,
//                                       c_j(x+d) + ∇c_jᵀd̃ ≤ −σ_j,
//   σ_j = min(ν‖d‖, ‖d‖^τ) for the constraints binding in the d0 or d1 program
//   and 0 for the others; dropped (d̃ = 0) when infeasible or longer than d.
// With one objective function the correction's objective is
// ½(d+d̃)ᵀH(d+d̃) + ∇φᵀd̃, which needs no value of φ at x + d.
#pragma once

#include <Eigen/Dense>
#include <string>
#include <vector>

#include "fsqp/factored_hessian.h"
#include "fsqp/linear_set.h"
#include "fsqp/phase_model.h"
#include "fsqp/qp_solver.h"

namespace planwright::fsqp {

// Multipliers of a direction program, by group of rows.
struct DirectionMultipliers {
  Eigen::VectorXd objectives;   // sum 1 (the φ rows; 1 with a single objective)
  Eigen::VectorXd constraints;  // nonlinear c_j ≤ 0 rows
  Eigen::VectorXd linearInequalities;
  Eigen::VectorXd linearEqualities;
  Eigen::VectorXd bounds;  // upper minus lower
};

struct Direction {
  bool ok = false;
  std::string message;  // the QP's message on failure
  Eigen::VectorXd d;
  DirectionMultipliers multipliers;
  QpActiveSet activeSet;  // the program's final factors, for the correction to start from
};

// `previous` (may be null) is the d0 program of the iteration before, whose
// active set serves as a guess: its rows are numbered alike, and few change
// their status from one iteration to the next.
Direction sqpDirection(const PointData& point, const FactoredHessian& H, const LinearSet& linear,
                       const Direction* previous = nullptr);
// `previous` (may be null) is the d1 program of the iteration before, a guess
// in the same way.
Direction interiorDirection(const PointData& point, const LinearSet& linear,
                            const Direction* previous = nullptr);
Eigen::VectorXd combineDirections(const PointData& point, const Eigen::VectorXd& d0,
                                  const Eigen::VectorXd& d1);
// `atStep` holds the values at x + d; `binding` flags the c_j of positive
// multiplier in the d0 or d1 program. The correction has d0's Hessian and
// rows, so it starts from d0's final active set.
Eigen::VectorXd arcCorrection(const PointData& point, const PointData& atStep,
                              const Eigen::VectorXd& d, const FactoredHessian& H,
                              const LinearSet& linear, const std::vector<char>& binding,
                              const Direction& d0);

// The predicted change of F along d: max_i(φ_i + ∇φ_iᵀd) − F, never above 0.
double predictedDecrease(const PointData& point, const Eigen::VectorXd& d);

// ∇ₓ of Σ μ_i φ_i + Σ λ_j c_j with the program's multipliers (the linear rows
// add constant gradients, which cancel in BFGS differences).
Eigen::VectorXd lagrangianGradient(const PointData& point, const DirectionMultipliers& m);

}  // namespace planwright::fsqp
