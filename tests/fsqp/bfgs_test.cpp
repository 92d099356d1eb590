// Powell's damped BFGS update and its conditioning safeguard.
#include "fsqp/bfgs.h"

#include <gtest/gtest.h>

namespace planwright::fsqp {
namespace {

double condition(const Eigen::MatrixXd& H) {
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(H);
  return eigen.eigenvalues().maxCoeff() / eigen.eigenvalues().minCoeff();
}

TEST(DampedBfgs, SatisfiesTheSecantEquationWithEnoughCurvature) {
  Eigen::MatrixXd H = Eigen::MatrixXd::Identity(3, 3);
  const Eigen::Vector3d s(1.0, 0.5, -0.2), y(2.0, 0.3, 0.1);  // sᵀy = 2.13 ≥ 0.2 sᵀHs
  dampedBfgsUpdate(H, s, y);
  EXPECT_LE((H * s - y).norm(), 1e-12);
  EXPECT_LE((H - H.transpose()).norm(), 1e-14);
}

TEST(DampedBfgs, StaysPositiveDefiniteAlongNegativeCurvature) {
  Eigen::MatrixXd H = Eigen::MatrixXd::Identity(2, 2);
  const Eigen::Vector2d s(1.0, 0.0), y(-3.0, 0.0);
  dampedBfgsUpdate(H, s, y);
  // θ = 0.8 / (1 + 3) = 0.2, η = 0.2y + 0.8s: curvature along s becomes 0.2.
  EXPECT_NEAR(s.dot(H * s), 0.2, 1e-12);
  EXPECT_GT(Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(H).eigenvalues().minCoeff(), 0.0);
}

// Repeated negative curvature along one direction would shrink it by 5× per
// update, without bound; the safeguard caps the condition number.
TEST(DampedBfgs, KeepsTheConditionBoundedUnderRepeatedNegativeCurvature) {
  Eigen::MatrixXd H = Eigen::MatrixXd::Identity(4, 4);
  H(3, 3) = 100.0;
  const Eigen::Vector4d s(1.0, 0.0, 0.0, 0.0), y(-1.0, 0.0, 0.0, 0.0);
  for (int k = 0; k < 60; ++k) dampedBfgsUpdate(H, s, y);
  EXPECT_LE(condition(H), 2.0 * kMaxHessianCondition);
  EXPECT_GT(condition(H), 1e6);  // the curvature information is kept, not reset
}

TEST(DampedBfgs, IgnoresAStepWithoutLength) {
  Eigen::MatrixXd H = 2.0 * Eigen::MatrixXd::Identity(2, 2);
  dampedBfgsUpdate(H, Eigen::Vector2d::Zero(), Eigen::Vector2d(1.0, 1.0));
  EXPECT_EQ(H, 2.0 * Eigen::MatrixXd::Identity(2, 2));
}

}  // namespace
}  // namespace planwright::fsqp
