// Assembly of the direction programs as QpProblems.
#include "fsqp/search_direction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fsqp/qp_solver.h"

namespace planwright::fsqp {

namespace {

// η of the d1 program: weight of ‖d1‖² against the decrease γ.
constexpr double kInteriorWeight = 0.1;
// ϵ: makes the γ variable's curvature positive so the dual method applies; its
// effect on d is of relative order ϵ|γ|.
constexpr double kGammaRegularization = 1e-8;
// κ and τ of the combination.
constexpr double kCombinationExponent = 2.1;
constexpr double kInteriorExponent = 2.5;
constexpr double kInteriorFloor = 0.5;
// ζ: the combined direction keeps at least this fraction of d0's predicted
// decrease. Without it a long d0 (‖d0‖^κ ≫ v) hands the step almost wholly to
// d1, which can be tiny where the active constraints oppose ∇f, and the
// iterates then crawl at the speed of d1 although d0 promises much more.
constexpr double kDescentRetention = 0.5;
// ν and τ of the correction's margin.
constexpr double kCorrectionFactor = 0.01;
constexpr double kCorrectionExponent = 2.5;
// Dual steps the correction's program may take, per row of d0's active set
// it starts from, and at least. On large designs the programs that end
// infeasible take about one step per row (drops and adds along chains of
// binding rows) and cost a large share of an iteration, while those that end
// optimal take at most about 0.4 per row; beyond the bound the arc stays
// straight, which is always allowed.
constexpr double kCorrectionStepsPerActiveRow = 0.5;
constexpr int kCorrectionMinimumSteps = 50;

// Rows and bounds of a program in the variables (d, [γ]) around the point x + shift.
struct Rows {
  int n = 0;
  bool gamma = false;
  int columns() const { return n + (gamma ? 1 : 0); }
};

// What goes into the inequality rows, in order: the objective rows [∇φ_i, −1]
// when the program has them, the constraint rows [∇c_j] (with −1 in the γ
// column when `constraintsOnGamma`), then the linear rows [A, 0].
SparseRows inequalityRows(const Rows& rows, const PointData& point, bool objectiveRows,
                          bool constraintsOnGamma, const LinearSet& linear) {
  const SparseRows& phi = point.objectiveGradients;
  const SparseRows& c = point.constraintGradients;
  const SparseRows& a = linear.inequalityMatrix;
  const Eigen::Index p = objectiveRows ? phi.rows() : 0;
  const Eigen::Index total = p + c.rows() + a.rows();
  const Eigen::Index gammaEntries = rows.gamma ? p + (constraintsOnGamma ? c.rows() : 0) : 0;
  SparseRowsBuilder builder(
      total, rows.columns(),
      (objectiveRows ? phi.nonZeros() : 0) + c.nonZeros() + a.nonZeros() + gammaEntries);
  for (Eigen::Index i = 0; i < p; ++i) {
    builder.nextRow();
    builder.addRowOf(phi, i);
    builder.add(rows.n, -1.0);
  }
  for (Eigen::Index j = 0; j < c.rows(); ++j) {
    builder.nextRow();
    builder.addRowOf(c, j);
    if (constraintsOnGamma) builder.add(rows.n, -1.0);
  }
  for (Eigen::Index k = 0; k < a.rows(); ++k) {
    builder.nextRow();
    builder.addRowOf(a, k);
  }
  return builder.finish();
}

// A program with the rows above and the linear rows' right-hand sides, the
// equalities and the bounds around `base`; the caller fills its objective and
// the rest of the right-hand sides.
QpProblem emptyProblem(const Rows& rows, const PointData& point, bool objectiveRows,
                       bool constraintsOnGamma, const LinearSet& linear,
                       const Eigen::VectorXd& base) {
  const int cols = rows.columns();
  QpProblem qp;
  qp.hessian = Eigen::MatrixXd::Zero(cols, cols);
  qp.linear = Eigen::VectorXd::Zero(cols);
  qp.inequalityMatrix = inequalityRows(rows, point, objectiveRows, constraintsOnGamma, linear);
  const Eigen::Index mi = linear.inequalityRhs.size();
  qp.inequalityRhs.resize(qp.inequalityMatrix.rows());
  if (mi > 0) qp.inequalityRhs.tail(mi) = -linear.inequalityValues(base);
  const Eigen::Index me = linear.equalityRhs.size();
  SparseRowsBuilder equalities(me, cols, linear.equalityMatrix.nonZeros());
  for (Eigen::Index k = 0; k < me; ++k) {
    equalities.nextRow();
    equalities.addRowOf(linear.equalityMatrix, k);
  }
  qp.equalityMatrix = equalities.finish();
  qp.equalityRhs = me > 0 ? Eigen::VectorXd(-linear.equalityValues(base)) : Eigen::VectorXd();
  const double inf = std::numeric_limits<double>::infinity();
  qp.lower = Eigen::VectorXd::Constant(cols, -inf);
  qp.upper = Eigen::VectorXd::Constant(cols, inf);
  qp.lower.head(rows.n) = linear.lower - base;
  qp.upper.head(rows.n) = linear.upper - base;
  return qp;
}

DirectionMultipliers splitMultipliers(const QpSolution& s, int objectiveRows, int constraintRows,
                                      int n) {
  DirectionMultipliers m;
  const int mi = static_cast<int>(s.inequalityMultipliers.size()) - objectiveRows - constraintRows;
  m.objectives = objectiveRows > 0 ? Eigen::VectorXd(s.inequalityMultipliers.head(objectiveRows))
                                   : Eigen::VectorXd::Ones(1);
  m.constraints = s.inequalityMultipliers.segment(objectiveRows, constraintRows);
  m.linearInequalities = s.inequalityMultipliers.tail(mi);
  m.linearEqualities = s.equalityMultipliers;
  m.bounds = s.boundMultipliers.head(n);
  return m;
}

// G = H, or diag(H, ϵ) with the γ column, and its inverse factor from H's.
void setHessian(QpProblem& qp, const Rows& rows, const FactoredHessian& H) {
  const int n = rows.n;
  qp.hessian.topLeftCorner(n, n) = H.matrix();
  if (!rows.gamma) {
    qp.hessianInverseFactor = H.inverseFactor();
    return;
  }
  qp.hessian(n, n) = kGammaRegularization;
  qp.hessianInverseFactor = Eigen::MatrixXd::Zero(n + 1, n + 1);
  qp.hessianInverseFactor.topLeftCorner(n, n) = H.inverseFactor();
  qp.hessianInverseFactor(n, n) = 1.0 / std::sqrt(kGammaRegularization);
}

// The active set of a program of the iteration before, as a guess.
QpActiveSet guessFrom(const Direction* previous) {
  return previous != nullptr && previous->ok ? previous->activeSet.guess() : QpActiveSet{};
}

Direction directionFrom(QpSolution s, int objectiveRows, int constraintRows, int n) {
  Direction direction;
  direction.ok = s.ok();
  direction.message = s.message;
  if (!s.ok()) return direction;
  direction.d = s.x.head(n);
  direction.multipliers = splitMultipliers(s, objectiveRows, constraintRows, n);
  direction.activeSet = std::move(s.activeSet);
  return direction;
}

}  // namespace

Direction sqpDirection(const PointData& point, const FactoredHessian& H, const LinearSet& linear,
                       const Direction* previous) {
  const int n = static_cast<int>(point.x.size());
  const int p = static_cast<int>(point.objectives.size());
  const int mc = static_cast<int>(point.constraints.size());
  const Rows rows{n, p > 1};
  const int objectiveRows = rows.gamma ? p : 0;
  QpProblem qp = emptyProblem(rows, point, rows.gamma, false, linear, point.x);
  setHessian(qp, rows, H);
  if (rows.gamma) {
    const double F = point.maxObjective();
    qp.linear[n] = 1.0;
    qp.inequalityRhs.head(p) = (F - point.objectives.array()).matrix();
  } else {
    qp.linear.head(n) = point.objectiveGradients.row(0).transpose();
  }
  if (mc > 0) qp.inequalityRhs.segment(objectiveRows, mc) = -point.constraints;
  const QpActiveSet guess = guessFrom(previous);
  return directionFrom(solveQp(qp, &guess), objectiveRows, mc, n);
}

Direction interiorDirection(const PointData& point, const LinearSet& linear,
                            const Direction* previous) {
  const int n = static_cast<int>(point.x.size());
  const int p = static_cast<int>(point.objectives.size());
  const int mc = static_cast<int>(point.constraints.size());
  const Rows rows{n, true};
  QpProblem qp = emptyProblem(rows, point, true, true, linear, point.x);
  qp.hessian.diagonal().head(n).setConstant(kInteriorWeight);
  qp.hessian(n, n) = kGammaRegularization;
  qp.linear[n] = 1.0;
  const double F = point.maxObjective();
  qp.inequalityRhs.head(p) = (F - point.objectives.array()).matrix();
  if (mc > 0) qp.inequalityRhs.segment(p, mc) = -point.constraints;
  const QpActiveSet guess = guessFrom(previous);
  return directionFrom(solveQp(qp, &guess), p, mc, n);
}

Eigen::VectorXd combineDirections(const PointData& point, const Eigen::VectorXd& d0,
                                  const Eigen::VectorXd& d1) {
  const double a = std::pow(d0.norm(), kCombinationExponent);
  const double v = std::max(kInteriorFloor, std::pow(d1.norm(), kInteriorExponent));
  double rho = a / (a + v);
  const double theta0 = predictedDecrease(point, d0);
  const double theta1 = predictedDecrease(point, d1);
  // F's model is convex in d, so θ((1−ρ)d0 + ρd1) ≤ (1−ρ)θ0 + ρθ1; keeping that
  // bound at or below ζθ0 caps ρ when d1 promises less decrease than ζθ0.
  if (theta1 > kDescentRetention * theta0)
    rho = std::min(rho, (1.0 - kDescentRetention) * (-theta0) / (theta1 - theta0));
  return (1.0 - rho) * d0 + rho * d1;
}

Eigen::VectorXd arcCorrection(const PointData& point, const PointData& atStep,
                              const Eigen::VectorXd& d, const FactoredHessian& H,
                              const LinearSet& linear, const std::vector<char>& binding,
                              const Direction& d0) {
  const int n = static_cast<int>(point.x.size());
  const int p = static_cast<int>(point.objectives.size());
  const int mc = static_cast<int>(point.constraints.size());
  const Rows rows{n, p > 1};
  const int objectiveRows = rows.gamma ? p : 0;
  QpProblem qp = emptyProblem(rows, point, rows.gamma, false, linear, point.x + d);
  setHessian(qp, rows, H);
  const Eigen::VectorXd Hd = H.matrix() * d;
  if (rows.gamma) {
    const double F = point.maxObjective();
    qp.linear.head(n) = Hd;
    qp.linear[n] = 1.0;
    qp.inequalityRhs.head(p) = (F - atStep.objectives.array()).matrix();
  } else {
    qp.linear.head(n) = Hd + point.objectiveGradients.row(0).transpose();
  }
  const double norm = d.norm();
  const double margin = std::min(kCorrectionFactor * norm, std::pow(norm, kCorrectionExponent));
  for (int j = 0; j < mc; ++j)
    qp.inequalityRhs[objectiveRows + j] = -atStep.constraints[j] - (binding[j] ? margin : 0.0);
  // Margins that add up along chains of binding rows can leave no room: then
  // the arc is straight, and the warm solve's proof of that is final, as is
  // running out of steps.
  const int steps = std::max(kCorrectionMinimumSteps,
                             static_cast<int>(kCorrectionStepsPerActiveRow *
                                              static_cast<double>(d0.activeSet.active.size())));
  const QpSolution s = solveQp(qp, &d0.activeSet, {WarmInfeasible::Report, steps});
  if (!s.ok()) return Eigen::VectorXd::Zero(n);
  Eigen::VectorXd correction = s.x.head(n);
  if (correction.norm() > norm) return Eigen::VectorXd::Zero(n);
  return correction;
}

double predictedDecrease(const PointData& point, const Eigen::VectorXd& d) {
  const Eigen::VectorXd model = point.objectives + point.objectiveGradients * d;
  return std::min(0.0, model.maxCoeff() - point.maxObjective());
}

Eigen::VectorXd lagrangianGradient(const PointData& point, const DirectionMultipliers& m) {
  Eigen::VectorXd gradient = point.objectiveGradients.transpose() * m.objectives;
  if (m.constraints.size() > 0) gradient += point.constraintGradients.transpose() * m.constraints;
  return gradient;
}

}  // namespace planwright::fsqp
