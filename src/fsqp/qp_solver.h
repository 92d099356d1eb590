// Dense strictly convex quadratic programs, solved by the dual active-set
// method of Goldfarb and Idnani (1983):
//
//   minimise    ½ xᵀG x + cᵀx
//   subject to  E x = e,   A x ≤ b,   l ≤ x ≤ u,
//
// with G symmetric positive definite. The method starts at the unconstrained
// minimiser −G⁻¹c and adds violated constraints one at a time, dropping those
// whose multiplier would turn negative, so it only ever factors the active set:
// cheap when most of the constraints are inactive at the solution. Bounds are
// handled as unit rows without forming them. Infinite entries of l and u (and
// empty l, u) mean no bound.
//
// Multipliers satisfy at the solution
//   G x + c + Eᵀλ_E + Aᵀλ_A + λ_B = 0,   λ_A ≥ 0,
// where λ_B,i = μ_upper,i − μ_lower,i (positive on an active upper bound).
#pragma once

#include <Eigen/Dense>
#include <string>

#include "fsqp/sparse_rows.h"

namespace planwright::fsqp {

struct QpProblem {
  Eigen::MatrixXd hessian;    // G, n × n
  Eigen::VectorXd linear;     // c
  SparseRows equalityMatrix;  // E, rows are constraints (may have 0 rows)
  Eigen::VectorXd equalityRhs;
  SparseRows inequalityMatrix;  // A
  Eigen::VectorXd inequalityRhs;
  Eigen::VectorXd lower;  // l: n entries or empty
  Eigen::VectorXd upper;  // u: n entries or empty
};

enum class QpStatus {
  Optimal,
  Infeasible,         // the constraints have no common point
  NotStrictlyConvex,  // G is not numerically positive definite
  IterationLimit,     // cycling on a degenerate problem
  Inaccurate,         // roundoff spoilt the stationarity of the result (ill-conditioned G)
  InvalidDimensions,
};

struct QpSolution {
  QpStatus status = QpStatus::InvalidDimensions;
  std::string message;
  Eigen::VectorXd x;
  Eigen::VectorXd equalityMultipliers;
  Eigen::VectorXd inequalityMultipliers;
  Eigen::VectorXd boundMultipliers;
  int iterations = 0;  // constraints added or dropped
  bool ok() const { return status == QpStatus::Optimal; }
};

QpSolution solveQp(const QpProblem& problem);

}  // namespace planwright::fsqp
