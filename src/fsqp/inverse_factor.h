// The inverse factor Z = L⁻ᵀ of a Cholesky factor L (G = LLᵀ, so ZZᵀ = G⁻¹),
// which the dual QP method starts from. Solving L against the whole identity
// costs n³; L⁻¹ is lower triangular, so each block of its columns is solved
// against the trailing part of L alone, n³/3 in all, half the cost of the
// factorization and the inverse together.
#pragma once

#include <Eigen/Dense>

namespace planwright::fsqp {

// `lower` holds L in its lower triangle (Eigen::LLT::matrixLLT()); the upper
// triangle is not read.
Eigen::MatrixXd inverseFactorFromCholesky(const Eigen::MatrixXd& lower);

}  // namespace planwright::fsqp
