// The bounds and linear constraints of a run in matrix form,
//
//   A x ≤ b,   E x = e,   l ≤ x ≤ u,
//
// built once per run: the linear constraints' values and gradients at the start
// x₀ give g_j(x) = a_jᵀ(x − x₀) + g_j(x₀) exactly, since they are linear by
// contract, so they are never differentiated again. Bounds of magnitude at least
// bigbnd are infinite.
#pragma once

#include <Eigen/Dense>

#include "fsqp/problem.h"
#include "fsqp/sparse_rows.h"

namespace planwright::fsqp {

struct LinearSet {
  SparseRows inequalityMatrix;      // A, one row per linear inequality
  Eigen::VectorXd inequalityRhs;    // b
  Eigen::VectorXd inequalityNorms;  // ‖row‖ of A
  SparseRows equalityMatrix;        // E, one row per linear equality
  Eigen::VectorXd equalityRhs;      // e
  Eigen::VectorXd equalityNorms;    // ‖row‖ of E
  Eigen::VectorXd lower;            // l (−∞ where unbounded)
  Eigen::VectorXd upper;            // u (+∞ where unbounded)

  int variables() const { return static_cast<int>(lower.size()); }
  // g_j(x) of the linear inequalities and h_j(x) of the linear equalities.
  Eigen::VectorXd inequalityValues(const Eigen::VectorXd& x) const;
  Eigen::VectorXd equalityValues(const Eigen::VectorXd& x) const;
  bool withinBounds(const Eigen::VectorXd& x) const;
  // Largest violation of a bound, a linear inequality or a linear equality.
  double violation(const Eigen::VectorXd& x) const;
  // Whether x satisfies everything up to roundoff: a residual of at most
  // tolerance · (1 + |rhs| + ‖row‖·‖x‖∞).
  bool contains(const Eigen::VectorXd& x, double tolerance) const;
  Eigen::VectorXd clampToBounds(const Eigen::VectorXd& x) const;
};

// Bounds from bl, bu; the linear constraints from their values and gradients at
// x0 (one call and one gradient each).
LinearSet buildLinearSet(ProblemFunctions& functions, const Eigen::VectorXd& x0, const double* bl,
                         const double* bu, double bigbnd);

}  // namespace planwright::fsqp
