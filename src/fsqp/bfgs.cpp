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

void boundCondition(Eigen::MatrixXd& H) {
  const int n = static_cast<int>(H.rows());
  const Eigen::LLT<Eigen::MatrixXd> llt(H);
  if (llt.info() != Eigen::Success || !H.allFinite()) {
    H.setIdentity();
    return;
  }
  const double largest = H.cwiseAbs().rowwise().sum().maxCoeff();  // ≥ λ_max
  // A start with components of both signs and uneven sizes is unlikely to be
  // orthogonal to the smallest eigenvector.
  Eigen::VectorXd v(n);
  for (int i = 0; i < n; ++i) v[i] = (i % 2 == 0 ? 1.0 : -1.0) * (1.0 + 0.1 * i);
  v.normalize();
  double smallest = largest;
  for (int k = 0; k < kInverseIterations; ++k) {
    Eigen::VectorXd w = llt.solve(v);
    const double norm = w.norm();
    if (!(norm > 0.0) || !std::isfinite(norm)) break;
    v = w / norm;
    smallest = std::min(smallest, v.dot(H * v));  // Rayleigh quotient ≥ λ_min
  }
  const double lift = largest / kMaxHessianCondition - smallest;
  if (lift > 0.0) H.diagonal().array() += lift;
}

void dampedBfgsUpdate(Eigen::MatrixXd& H, const Eigen::VectorXd& s, const Eigen::VectorXd& y) {
  const Eigen::VectorXd Hs = H * s;
  const double sHs = s.dot(Hs);
  // A step too short to carry curvature information leaves H as it is.
  if (!(sHs > std::numeric_limits<double>::epsilon() * s.squaredNorm()) || !y.allFinite()) return;
  const double sy = s.dot(y);
  const double theta = sy >= kCurvatureFraction * sHs ? 1.0 : kDampedTarget * sHs / (sHs - sy);
  const Eigen::VectorXd eta = theta * y + (1.0 - theta) * Hs;
  const double sEta = s.dot(eta);
  H.noalias() -= Hs * Hs.transpose() / sHs;
  H.noalias() += eta * eta.transpose() / sEta;
  H = 0.5 * (H + H.transpose()).eval();
  boundCondition(H);
}

}  // namespace planwright::fsqp
