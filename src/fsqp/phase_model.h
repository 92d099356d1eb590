// What one phase of a run minimises, in the form the SQP iteration works on:
//
//   minimise  F(x) = max_i φ_i(x)   subject to  c_j(x) ≤ 0,  x in the linear set.
//
// The feasibility phase takes φ = the nonlinear inequalities and no c; the main
// phase takes φ = the (penalised) objective and c = the nonlinear inequalities
// and the nonlinear equalities turned into inequalities.
#pragma once

#include <Eigen/Dense>

#include "fsqp/sparse_rows.h"

namespace planwright::fsqp {

// Values (and, once differentiated, gradients) of a phase's functions at x.
struct PointData {
  Eigen::VectorXd x;
  Eigen::VectorXd objectives;      // φ_i(x)
  Eigen::VectorXd constraints;     // c_j(x)
  SparseRows objectiveGradients;   // row i: ∇φ_i(x)
  SparseRows constraintGradients;  // row j: ∇c_j(x)
  // The caller's objective f(x) and ∇f(x) where the phase has one.
  double rawObjective = 0.0;
  Eigen::VectorXd rawObjectiveGradient;

  double maxObjective() const { return objectives.maxCoeff(); }
};

// Names the function that rejected a trial point, so the next trial checks it
// first: kObjectiveFunction or a constraint (objective function, in the
// feasibility phase) index from 0.
constexpr int kObjectiveFunction = -1;

class PhaseModel {
 public:
  virtual ~PhaseModel() = default;
  virtual int objectiveCount() const = 0;
  virtual int constraintCount() const = 0;
  // Every value at x.
  virtual void evaluate(const Eigen::VectorXd& x, PointData& point) = 0;
  // Values at a trial point y, stopping at the first function that rejects it:
  // a constraint above 0 or an objective function above ceiling. `first` is
  // tried first and is set to the rejecting function. True when y passes, and
  // then every value in point is set.
  virtual bool evaluateTrial(const Eigen::VectorXd& y, double ceiling, PointData& point,
                             int& first) = 0;
  // Gradients at point.x, whose values are already in point.
  virtual void differentiate(PointData& point) = 0;
};

}  // namespace planwright::fsqp
