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
  // Optional: a Z with ZZᵀ = G⁻¹ (n × n), which the solver then takes instead
  // of factoring G. A caller that updates G by low rank can keep such a factor
  // at O(n²) a change, against O(n³) for a factorization per program.
  Eigen::MatrixXd hessianInverseFactor;
};

enum class QpStatus {
  Optimal,
  Infeasible,         // the constraints have no common point
  NotStrictlyConvex,  // G is not numerically positive definite
  IterationLimit,     // cycling on a degenerate problem
  StepLimit,          // the caller's bound on dual steps came first (solveQp's stepLimit)
  Inaccurate,         // roundoff spoilt the stationarity of the result (ill-conditioned G)
  InvalidDimensions,
};

// A solved program's final active set, with its factors (J = L⁻ᵀQ and R, with
// JᵀN = [R; 0] for the active normals N). Another program can start from it
// instead of from nothing:
// - with the factors, when it has the same Hessian and the same constraint
//   rows (only its linear term, right-hand sides and bound values changed):
//   its point and multipliers on that set then cost two triangular solves;
// - without them (a guess: the ids only), when its rows are numbered alike:
//   G is factored and the guessed rows are taken in without the dual steps
//   between them.
// Either way only the constraints whose status differs are dropped or added.
// Constraint ids: the equalities, the inequality rows, the lower bounds, the
// upper bounds, each in order.
struct QpActiveSet {
  Eigen::MatrixXd J;
  Eigen::MatrixXd R;
  std::vector<int> active;            // constraint ids in the order of R's columns
  std::vector<double> equalitySigns;  // the sign each equality was enforced with
  bool hasFactors() const { return J.size() > 0; }
  bool empty() const { return !hasFactors() && active.empty(); }
  // The same active set as a guess, for a program with other rows or Hessian.
  QpActiveSet guess() const { return QpActiveSet{{}, {}, active, equalitySigns}; }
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

// What a warm-started solve that proves the program infeasible hands back.
// The proof (a violated row whose normal the active normals span with no
// multiplier that could give way) holds whatever active set it was reached
// from, so solving again from nothing can only confirm it, at the price of a
// cold solve, which on a large program costs several warm ones. A caller for
// whom an infeasible program is an expected answer takes the warm proof; one
// for whom infeasibility can only be roundoff lets the cold solve try again.
enum class WarmInfeasible { SolveAgainCold, Report };

// No bound on the dual steps but the guard against cycling.
constexpr int kNoStepLimit = 0;

struct QpSolveOptions {
  WarmInfeasible onInfeasible = WarmInfeasible::SolveAgainCold;
  // A positive limit bounds the adds and drops of the solve: one that reaches
  // it ends with QpStatus::StepLimit, without a solve from nothing. For a
  // caller to whom no answer is an acceptable answer, and a long solve is
  // mostly one on its way to proving the program infeasible.
  int stepLimit = kNoStepLimit;
};

// From `start` when given (see QpActiveSet); a start that does not fit the
// problem, or that does not lead to an optimal end, falls back to a solve from
// nothing (except an infeasible end under WarmInfeasible::Report), so the
// result never depends on the start beyond roundoff.
QpSolution solveQp(const QpProblem& problem, const QpActiveSet* start = nullptr,
                   const QpSolveOptions& options = {});

}  // namespace planwright::fsqp
