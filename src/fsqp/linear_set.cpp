// Linear part of a run: construction from the callbacks and feasibility tests.
#include "fsqp/linear_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace planwright::fsqp {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Roundoff in a row grows with the size of its terms, so the allowance does too: norm 2, rhs -3
// and xNorm 10 give 1 + 3 + 20 = 24 times the tolerance. The 1 keeps some allowance when rhs and x
// are both zero.
double rowTolerance(double rowNorm, double rhs, double xNorm, double tolerance) {
  return tolerance * (1.0 + std::fabs(rhs) + rowNorm * xNorm);
}
}  // namespace

Eigen::VectorXd LinearSet::inequalityValues(const Eigen::VectorXd& x) const {
  return inequalityMatrix * x - inequalityRhs;
}

Eigen::VectorXd LinearSet::equalityValues(const Eigen::VectorXd& x) const {
  return equalityMatrix * x - equalityRhs;
}

bool LinearSet::withinBounds(const Eigen::VectorXd& x) const {
  return (x.array() >= lower.array()).all() && (x.array() <= upper.array()).all();
}

// An absolute, unscaled measure that starts from 0, so a feasible x gives 0 and not a negative
// slack. An infinite bound contributes minus infinity and cannot win.
double LinearSet::violation(const Eigen::VectorXd& x) const {
  double worst = 0.0;
  for (int i = 0; i < x.size(); ++i) worst = std::max({worst, lower[i] - x[i], x[i] - upper[i]});
  // maxCoeff needs at least one coefficient, so an empty set of rows is skipped.
  if (inequalityRhs.size() > 0) worst = std::max(worst, inequalityValues(x).maxCoeff());
  if (equalityRhs.size() > 0) worst = std::max(worst, equalityValues(x).cwiseAbs().maxCoeff());
  return worst;
}

// Bounds are tested exactly, without the tolerance; only the linear rows are allowed roundoff.
bool LinearSet::contains(const Eigen::VectorXd& x, double tolerance) const {
  if (!withinBounds(x)) return false;
  const double xNorm = x.lpNorm<Eigen::Infinity>();
  const Eigen::VectorXd g = inequalityValues(x);
  for (int k = 0; k < g.size(); ++k)
    if (g[k] > rowTolerance(inequalityNorms[k], inequalityRhs[k], xNorm, tolerance)) return false;
  const Eigen::VectorXd h = equalityValues(x);
  for (int k = 0; k < h.size(); ++k)
    if (std::fabs(h[k]) > rowTolerance(equalityNorms[k], equalityRhs[k], xNorm, tolerance))
      return false;
  return true;
}

Eigen::VectorXd LinearSet::clampToBounds(const Eigen::VectorXd& x) const {
  return x.cwiseMax(lower).cwiseMin(upper);
}

LinearSet buildLinearSet(ProblemFunctions& functions, const Eigen::VectorXd& x0, const double* bl,
                         const double* bu, double bigbnd) {
  const ConstraintCounts& counts = functions.constraintCounts();
  const int n = functions.variables();
  LinearSet set;
  set.lower.resize(n);
  set.upper.resize(n);
  for (int i = 0; i < n; ++i) {
    set.lower[i] = bl[i] <= -bigbnd ? -kInfinity : bl[i];
    set.upper[i] = bu[i] >= bigbnd ? kInfinity : bu[i];
  }
  Eigen::VectorXd gradient(n);
  // Shared by both kinds of row. indexOf maps row k to the number its constraint has in the
  // problem, and entry k of rhs and norms belongs to row k of the matrix.
  const auto fill = [&](int count, auto indexOf, SparseRows& matrix, Eigen::VectorXd& rhs,
                        Eigen::VectorXd& norms) {
    SparseRowsBuilder rows(count, n);
    rhs.resize(count);
    for (int k = 0; k < count; ++k) {
      const int j = indexOf(k);
      const double value = functions.constraint(j, x0);
      functions.constraintGradient(j, x0, value, gradient);
      rows.nextRow();
      rows.addDense(gradient);
      // From a·x − b = a·(x − x0) + g(x0) follows b = a·x0 − g(x0). For g(x) = 2x − 6 at x0 = 5
      // the value is 4 and the gradient 2, so b = 10 − 4 = 6.
      rhs[k] = gradient.dot(x0) - value;
    }
    matrix = rows.finish();
    norms = rowNorms(matrix);
  };
  fill(
      counts.linearInequalities(), [&](int k) { return counts.linearInequalityIndex(k); },
      set.inequalityMatrix, set.inequalityRhs, set.inequalityNorms);
  fill(
      counts.linearEqualities(), [&](int k) { return counts.linearEqualityIndex(k); },
      set.equalityMatrix, set.equalityRhs, set.equalityNorms);
  return set;
}

}  // namespace planwright::fsqp
