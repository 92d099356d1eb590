// The BFGS matrix with its inverse factor carried by rank-one updates, against
// the dense update and a fresh factorization of the same matrix.
#include "fsqp/factored_hessian.h"

#include <gtest/gtest.h>

#include <random>

#include "fsqp/bfgs.h"

namespace planwright::fsqp {
namespace {

struct UpdateSequence {
  const char* name;
  int n;
  int updates;
  // Share of steps whose y points against s (negative curvature: damped, and
  // in the long run lifted by the conditioning safeguard).
  double negativeShare;
  // Most updates must carry the factor rather than compute it afresh.
  bool mostlyCarried;
};

class FactoredHessianTest : public ::testing::TestWithParam<UpdateSequence> {};

TEST_P(FactoredHessianTest, MatchesTheDenseUpdateAndAFreshFactorAcrossManyUpdates) {
  const UpdateSequence seq = GetParam();
  std::mt19937 rng(5u + seq.n);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Eigen::MatrixXd curvature(seq.n, seq.n);  // a fixed model Hessian the steps sample
  for (int i = 0; i < seq.n * seq.n; ++i) curvature.data()[i] = normal(rng);
  curvature = curvature.transpose() * curvature + Eigen::MatrixXd::Identity(seq.n, seq.n);

  Eigen::MatrixXd dense = Eigen::MatrixXd::Identity(seq.n, seq.n);
  FactoredHessian factored(dense);
  for (int k = 0; k < seq.updates; ++k) {
    Eigen::VectorXd s(seq.n);
    for (int i = 0; i < seq.n; ++i) s[i] = normal(rng);
    Eigen::VectorXd y = curvature * s;
    if (unit(rng) < seq.negativeShare) y = -0.5 * y;
    dampedBfgsUpdate(dense, s, y);
    factored.update(s, y);

    const Eigen::MatrixXd& H = factored.matrix();
    const Eigen::MatrixXd& Z = factored.inverseFactor();
    ASSERT_LE((H - dense).norm(), 1e-9 * dense.norm()) << "update " << k;
    const Eigen::MatrixXd identity = Eigen::MatrixXd::Identity(seq.n, seq.n);
    ASSERT_LE((Z.transpose() * H * Z - identity).norm(), 1e-7) << "update " << k;
    const Eigen::MatrixXd freshInverse = H.llt().solve(identity);
    ASSERT_LE((Z * Z.transpose() - freshInverse).norm(), 1e-7 * freshInverse.norm())
        << "update " << k;
  }
  if (seq.mostlyCarried) {
    EXPECT_LT(factored.refactorizations(), seq.updates / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FactoredHessianTest,
    ::testing::Values(UpdateSequence{"PositiveCurvature", 12, 300, 0.0, true},
                      UpdateSequence{"SomeNegativeCurvature", 12, 300, 0.2, false},
                      UpdateSequence{"MostlyNegativeCurvature", 8, 200, 0.8, false},
                      UpdateSequence{"Larger", 60, 120, 0.1, false}),
    [](const ::testing::TestParamInfo<UpdateSequence>& param) { return param.param.name; });

TEST(FactoredHessian, StartsFromTheIdentityWhenGivenAMatrixThatIsNotPositiveDefinite) {
  Eigen::MatrixXd H = Eigen::MatrixXd::Identity(3, 3);
  H(2, 2) = -1.0;
  const FactoredHessian factored(H);
  EXPECT_EQ(factored.matrix(), Eigen::MatrixXd::Identity(3, 3));
  EXPECT_EQ(factored.inverseFactor(), Eigen::MatrixXd::Identity(3, 3));
}

TEST(FactoredHessian, LeavesBothAloneForAStepWithoutLength) {
  Eigen::MatrixXd H(2, 2);
  H << 4.0, 1.0, 1.0, 3.0;
  FactoredHessian factored(H);
  const Eigen::MatrixXd Z = factored.inverseFactor();
  factored.update(Eigen::Vector2d::Zero(), Eigen::Vector2d(1.0, 1.0));
  EXPECT_EQ(factored.matrix(), H);
  EXPECT_EQ(factored.inverseFactor(), Z);
}

}  // namespace
}  // namespace planwright::fsqp
