// The BFGS matrix H of a run together with an inverse factor Z, ZZᵀ = H⁻¹.
// The dual QP method starts from such a factor; computing it afresh (a
// Cholesky factor and its inverse) costs O(n³) per program, while the BFGS
// update is rank two, and so is its effect on a factor (the product form of
// Dennis and Schnabel, M⁺ = M + u ŵᵀ with H = MMᵀ, turned by Sherman and
// Morrison into a rank-one change of Z = M⁻ᵀ): O(n²) per iteration. Z is not
// triangular, which the QP does not need.
//
// The factor is refreshed from scratch only where the update cannot carry it:
// after the conditioning safeguard shifted the diagonal, or when a probe finds
// ZZᵀH drifted away from the identity by roundoff.
#pragma once

#include <Eigen/Dense>

namespace planwright::fsqp {

class FactoredHessian {
 public:
  // From H, which must be symmetric positive definite; otherwise the identity.
  explicit FactoredHessian(Eigen::MatrixXd H);
  // The same, taking `factor` (an inverse factor kept from before) when it
  // still fits H.
  FactoredHessian(Eigen::MatrixXd H, Eigen::MatrixXd factor);

  const Eigen::MatrixXd& matrix() const { return H_; }
  const Eigen::MatrixXd& inverseFactor() const { return Z_; }
  // The factorizations from scratch so far (the first one included).
  int refactorizations() const { return refactorizations_; }

  // The damped BFGS update of bfgs.h with its conditioning safeguard, the
  // same H as dampedBfgsUpdate up to roundoff.
  void update(const Eigen::VectorXd& s, const Eigen::VectorXd& y);

  // H, for a caller that keeps it beyond the run.
  Eigen::MatrixXd release() { return std::move(H_); }
  Eigen::MatrixXd releaseFactor() { return std::move(Z_); }

 private:
  bool refactor();
  bool factorDrifted() const;

  Eigen::MatrixXd H_;
  Eigen::MatrixXd Z_;
  int refactorizations_ = 0;
};

}  // namespace planwright::fsqp
