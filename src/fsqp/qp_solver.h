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
#include <vector>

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

// The factors of a solved program's final active set (J = L⁻ᵀQ and R, with
// JᵀN = [R; 0] for the active normals N). A program with the same Hessian and
// the same constraint rows, only its linear term, right-hand sides and bound
// values changed, can start from them: its point and multipliers on that
// active set cost two triangular solves, and only the constraints whose
// status differs are dropped or added, instead of the whole set being built
// again (and G factored again).
struct QpActiveSet {
  Eigen::MatrixXd J;
  Eigen::MatrixXd R;
  std::vector<int> active;            // constraint ids in the order of R's columns
  std::vector<double> equalitySigns;  // the sign each equality was enforced with
  bool empty() const { return J.size() == 0; }
};

struct QpSolution {
  QpStatus status = QpStatus::InvalidDimensions;
  std::string message;
  Eigen::VectorXd x;
  Eigen::VectorXd equalityMultipliers;
  Eigen::VectorXd inequalityMultipliers;
  Eigen::VectorXd boundMultipliers;
  int iterations = 0;     // constraints added or dropped
  QpActiveSet activeSet;  // at an optimal end
  bool ok() const { return status == QpStatus::Optimal; }
};

// From `start` when given (see QpActiveSet); a start that does not fit the
// problem, or that does not lead to an optimal end, falls back to a solve from
// nothing, so the result never depends on the start beyond roundoff.
QpSolution solveQp(const QpProblem& problem, const QpActiveSet* start = nullptr);

}  // namespace planwright::fsqp
