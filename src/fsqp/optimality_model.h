// The main phase's view of the problem. Nonlinear equalities h_e = 0 become
// inequalities ĥ_e = s_e·h_e ≤ 0 with the sign s_e that the phase's start
// satisfies, and the objective is penalised so that iterates are pulled onto
// ĥ_e = 0 from the inside:
//
//   φ₀(x) = f(x) − Σ_e p_e ĥ_e(x),          (and φ₁ = −f − Σ_e p_e ĥ_e when
//   c(x)  = (g₁..g_nineqn, ĥ₁..ĥ_neqn),       the run minimises |f|)
//
// with adaptive penalty parameters p_e > 0 (see updatePenalties).
#pragma once

#include <Eigen/Dense>

#include "fsqp/options.h"
#include "fsqp/phase_model.h"
#include "fsqp/problem.h"

namespace planwright::fsqp {

class OptimalityModel : public PhaseModel {
 public:
  OptimalityModel(ProblemFunctions& functions, bool absoluteObjective, CheckOrder order);

  int objectiveCount() const override { return absoluteObjective_ ? 2 : 1; }
  int constraintCount() const override { return inequalityCount_ + equalityCount_; }
  void evaluate(const Eigen::VectorXd& x, PointData& point) override;
  bool evaluateTrial(const Eigen::VectorXd& y, double ceiling, PointData& point,
                     int& first) override;
  void differentiate(PointData& point) override;

  // Evaluates the phase's start x, choosing s_e = −1 where h_e(x) > 0, else +1.
  void startAt(const Eigen::VectorXd& x, PointData& point);
  const Eigen::VectorXd& equalitySigns() const { return signs_; }
  const Eigen::VectorXd& penalties() const { return penalties_; }
  void setPenalties(const Eigen::VectorXd& penalties) { penalties_ = penalties; }
  // Recomputes φ and ∇φ of a differentiated point after the penalties changed.
  void refreshObjectives(PointData& point) const;
  // Largest |h_e| at the point.
  double equalityResidual(const PointData& point) const;

  int inequalityCount() const { return inequalityCount_; }
  int equalityCount() const { return equalityCount_; }

 private:
  double constraintValue(int k, const Eigen::VectorXd& x);
  void computeObjectiveValues(PointData& point) const;

  ProblemFunctions& functions_;
  bool absoluteObjective_;
  CheckOrder order_;
  int inequalityCount_;
  int equalityCount_;
  Eigen::VectorXd signs_;
  Eigen::VectorXd penalties_;
};

// The penalty rule: where the QP multiplier μ_e of ĥ_e ≤ 0 falls below the
// threshold ε₁ (the current p_e is too small to keep ĥ_e = 0 binding), raise
//   p_e ← max(p_e + ε₁ − μ_e, δ·p_e),
// which estimates the penalty at which μ_e would reach ε₁ and grows at least
// geometrically. True when any p_e changed.
bool updatePenalties(Eigen::VectorXd& penalties, const Eigen::VectorXd& equalityMultipliers);

// The penalty every nonlinear equality starts a run with.
constexpr double kInitialPenalty = 2.0;

}  // namespace planwright::fsqp
