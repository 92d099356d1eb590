// Powell-damped BFGS with a conditioning safeguard; see bfgs.h.
#include "fsqp/bfgs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace planwright::fsqp {

namespace {
constexpr double kCurvatureFraction = 0.2;
constexpr double kDampedTarget = 0.8;
// Inverse iteration converges fast to a well separated smallest eigenvalue;
// an estimate somewhat above λ_min only makes the safeguard lift a little less.
constexpr int kInverseIterations = 6;
}  // namespace

double conditionLift(const Eigen::MatrixXd& H,
                     const std::function<Eigen::VectorXd(const Eigen::VectorXd&)>& inverseTimes) {
  const int n = static_cast<int>(H.rows());
  const double largest = H.cwiseAbs().rowwise().sum().maxCoeff();  // ≥ λ_max
  // A start with components of both signs and uneven sizes is unlikely to be
  // orthogonal to the smallest eigenvector.
  Eigen::VectorXd v(n);
  for (int i = 0; i < n; ++i) v[i] = (i % 2 == 0 ? 1.0 : -1.0) * (1.0 + 0.1 * i);
  v.normalize();
  double smallest = largest;
  for (int k = 0; k < kInverseIterations; ++k) {
    Eigen::VectorXd w = inverseTimes(v);
    const double norm = w.norm();
    if (!(norm > 0.0) || !std::isfinite(norm)) break;
    v = w / norm;
    smallest = std::min(smallest, v.dot(H * v));  // Rayleigh quotient ≥ λ_min
  }
  return std::max(0.0, largest / kMaxHessianCondition - smallest);
}

void boundCondition(Eigen::MatrixXd& H) {
  const Eigen::LLT<Eigen::MatrixXd> llt(H);
  if (llt.info() != Eigen::Success || !H.allFinite()) {
    H.setIdentity();
    return;
  }
  const double lift = conditionLift(H, [&](const Eigen::VectorXd& v) { return llt.solve(v); });
  if (lift > 0.0) H.diagonal().array() += lift;
}

BfgsTerms dampedBfgsTerms(const Eigen::MatrixXd& H, const Eigen::VectorXd& s,
                          const Eigen::VectorXd& y) {
  BfgsTerms t;
  t.Hs = H * s;
  t.sHs = s.dot(t.Hs);
  if (!(t.sHs > std::numeric_limits<double>::epsilon() * s.squaredNorm()) || !y.allFinite())
    return t;
  const double sy = s.dot(y);
  const double theta =
      sy >= kCurvatureFraction * t.sHs ? 1.0 : kDampedTarget * t.sHs / (t.sHs - sy);
  t.eta = theta * y + (1.0 - theta) * t.Hs;
  t.sEta = s.dot(t.eta);
  t.apply = true;
  return t;
}

void applyBfgsTerms(Eigen::MatrixXd& H, const BfgsTerms& t) {
  H.noalias() -= t.Hs * t.Hs.transpose() / t.sHs;
  H.noalias() += t.eta * t.eta.transpose() / t.sEta;
  H = 0.5 * (H + H.transpose()).eval();
}

void dampedBfgsUpdate(Eigen::MatrixXd& H, const Eigen::VectorXd& s, const Eigen::VectorXd& y) {
  const BfgsTerms terms = dampedBfgsTerms(H, s, y);
  if (!terms.apply) return;
  applyBfgsTerms(H, terms);
  boundCondition(H);
}

}  // namespace planwright::fsqp
