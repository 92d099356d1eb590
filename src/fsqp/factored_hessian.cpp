// BFGS matrix with an inverse factor kept up to date; see factored_hessian.h.
#include "fsqp/factored_hessian.h"

#include <cmath>
#include <utility>

#include "fsqp/bfgs.h"
#include "fsqp/inverse_factor.h"

namespace planwright::fsqp {

namespace {
// ‖H Z Zᵀ v − v‖ may grow to this fraction of ‖v‖ before Z is computed afresh.
// A fresh factor of a matrix of condition kMaxHessianCondition already leaves
// about κε ≈ 1e-8.
constexpr double kDriftTolerance = 1e-6;

bool isIdentity(const Eigen::MatrixXd& H) {
  return H.isIdentity(0.0);
}
}  // namespace

FactoredHessian::FactoredHessian(Eigen::MatrixXd H) : H_(std::move(H)) {
  if (!refactor()) {
    H_.setIdentity();
    refactor();
  }
}

FactoredHessian::FactoredHessian(Eigen::MatrixXd H, Eigen::MatrixXd factor)
    : H_(std::move(H)), Z_(std::move(factor)) {
  const bool fits = Z_.rows() == H_.rows() && Z_.cols() == H_.cols() && H_.allFinite() &&
                    Z_.allFinite() && !factorDrifted();
  if (fits || refactor()) return;
  H_.setIdentity();
  refactor();
}

bool FactoredHessian::refactor() {
  ++refactorizations_;
  const int n = static_cast<int>(H_.rows());
  if (isIdentity(H_)) {
    Z_.setIdentity(n, n);
    return true;
  }
  if (!H_.allFinite()) return false;
  const Eigen::LLT<Eigen::MatrixXd> llt(H_);
  if (llt.info() != Eigen::Success) return false;
  Z_ = inverseFactorFromCholesky(llt.matrixLLT());
  return true;
}

bool FactoredHessian::factorDrifted() const {
  const int n = static_cast<int>(H_.rows());
  Eigen::VectorXd v(n);
  for (int i = 0; i < n; ++i) v[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + 0.05 * i);
  const Eigen::VectorXd inverse = Z_ * (Z_.transpose() * v);
  const double error = (H_ * inverse - v).norm();
  return !(error <= kDriftTolerance * v.norm());
}

void FactoredHessian::update(const Eigen::VectorXd& s, const Eigen::VectorXd& y) {
  const BfgsTerms t = dampedBfgsTerms(H_, s, y);
  if (!t.apply) return;
  // w = Mᵀs = Zᵀ(Hs), ‖w‖² = sᵀHs; with g = Zᵀη/√sᵀη the new factor is
  // Z⁺ = Z − s(g − w/‖w‖)ᵀ/√sᵀη.
  const double root = std::sqrt(t.sEta);
  Eigen::VectorXd w = Z_.transpose() * t.Hs;
  const double wNorm = w.norm();
  Eigen::VectorXd g = Z_.transpose() * t.eta;
  g /= root;
  g -= w / wNorm;
  Z_.noalias() -= (s / root) * g.transpose();
  applyBfgsTerms(H_, t);

  const double lift = conditionLift(
      H_, [this](const Eigen::VectorXd& v) { return Eigen::VectorXd(Z_ * (Z_.transpose() * v)); });
  if (lift > 0.0) H_.diagonal().array() += lift;
  if ((lift > 0.0 || factorDrifted()) && !refactor()) {
    H_.setIdentity();
    refactor();
  }
}

}  // namespace planwright::fsqp
