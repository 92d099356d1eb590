// The blocked inverse factor of a Cholesky factor: ZZᵀ = G⁻¹ with Z upper
// triangular, at sizes on both sides of a block's width, where a block's
// placement or its trailing part could go wrong.
#include "fsqp/inverse_factor.h"

#include <gtest/gtest.h>

#include <random>

namespace planwright::fsqp {
namespace {

class InverseFactorOfCholeskyTest : public ::testing::TestWithParam<int> {};

TEST_P(InverseFactorOfCholeskyTest, InvertsTheMatrixAndIsUpperTriangular) {
  const int n = GetParam();
  std::mt19937 rng(11u + n);
  std::normal_distribution<double> normal(0.0, 1.0);
  Eigen::MatrixXd M(n, n);
  for (int i = 0; i < n * n; ++i) M.data()[i] = normal(rng);
  const Eigen::MatrixXd G = M.transpose() * M + 0.5 * Eigen::MatrixXd::Identity(n, n);
  Eigen::MatrixXd packed = Eigen::LLT<Eigen::MatrixXd>(G).matrixLLT();
  // What lies above the diagonal is not part of L and must not be read.
  packed.triangularView<Eigen::StrictlyUpper>().setConstant(1e6);
  const Eigen::MatrixXd Z = inverseFactorFromCholesky(packed);
  ASSERT_EQ(Z.rows(), n);
  ASSERT_EQ(Z.cols(), n);
  EXPECT_LE((Z * Z.transpose() * G - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-9 * n);
  EXPECT_EQ(Eigen::MatrixXd(Z.triangularView<Eigen::StrictlyLower>()).cwiseAbs().maxCoeff(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InverseFactorOfCholeskyTest,
                         ::testing::Values(1, 2, 63, 64, 65, 129, 200));

}  // namespace
}  // namespace planwright::fsqp
