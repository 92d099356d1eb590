// A run continued in legs with the solver's warm start (the Hessian's inverse
// factor and the last programs' active sets) must follow the legs continued
// with the Hessian alone: the warm start may save work, never change the path
// beyond roundoff.
#include "fsqp/warm_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_helpers.h"

namespace planwright::fsqp::testing {
namespace {

struct Leg {
  Summary summary;
  std::vector<double> x;
};

// `legs` runs of `iterations` each, every one from where the one before ended.
std::vector<Leg> runInLegs(const ClassicProblem& p, int legs, int iterations, WarmStart* warm) {
  std::vector<Leg> out;
  std::vector<double> x = p.start;
  Eigen::MatrixXd hessian;
  for (int k = 0; k < legs; ++k) {
    Options options;
    options.maxIterations = iterations;
    options.hessian = &hessian;
    options.warmStart = warm;
    const Summary s = solve(problemOf(p), options, x.data());
    out.push_back({s, x});
  }
  return out;
}

struct LegCase {
  const char* name;
  ClassicProblem problem;
  int legs, iterations;
};

class RunWarmStartTest : public ::testing::TestWithParam<LegCase> {};

TEST_P(RunWarmStartTest, FollowsTheRunWithoutIt) {
  const LegCase c = GetParam();
  WarmStart warm;
  const std::vector<Leg> with = runInLegs(c.problem, c.legs, c.iterations, &warm);
  const std::vector<Leg> without = runInLegs(c.problem, c.legs, c.iterations, nullptr);
  for (int k = 0; k < c.legs; ++k) {
    SCOPED_TRACE("leg " + std::to_string(k));
    EXPECT_EQ(with[k].summary.status, without[k].summary.status);
    EXPECT_EQ(with[k].summary.iterations, without[k].summary.iterations);
    const Eigen::Map<const Eigen::VectorXd> a(with[k].x.data(), c.problem.variables);
    const Eigen::Map<const Eigen::VectorXd> b(without[k].x.data(), c.problem.variables);
    EXPECT_LE((a - b).norm(), 1e-6 * (1.0 + b.norm()));
  }
  // What the last leg left is a start for another: a factor of the Hessian
  // and the rows its programs ended on.
  EXPECT_EQ(warm.inverseFactor.rows(), c.problem.variables);
  EXPECT_FALSE(warm.sqpGuess.active.empty());
}

// A factor left by a run whose Hessian the caller has since replaced does not
// fit the new one and must not be used as if it did.
TEST(RunWarmStart, AFactorOfAnotherHessianIsComputedAgain) {
  const ClassicProblem p = classicProblem("HS71");
  std::vector<double> start = p.start;
  Eigen::MatrixXd hessian;
  WarmStart warm;
  Options options;
  options.maxIterations = 2;
  options.hessian = &hessian;
  options.warmStart = &warm;
  solve(problemOf(p), options, start.data());
  ASSERT_EQ(warm.inverseFactor.rows(), p.variables);

  const Eigen::MatrixXd replaced = 4.0 * hessian;
  std::vector<double> withStale = start, without = start;
  Eigen::MatrixXd first = replaced, second = replaced;
  options.hessian = &first;
  const Summary a = solve(problemOf(p), options, withStale.data());
  Options plain = options;
  plain.hessian = &second;
  plain.warmStart = nullptr;
  const Summary b = solve(problemOf(p), plain, without.data());
  EXPECT_EQ(a.iterations, b.iterations);
  // Only the guessed rows differ from a cold start, so only roundoff separates them.
  for (int i = 0; i < p.variables; ++i) EXPECT_NEAR(withStale[i], without[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(Problems, RunWarmStartTest,
                         ::testing::Values(LegCase{"HS71", classicProblem("HS71"), 4, 2},
                                           LegCase{"HS43", classicProblem("HS43"), 4, 2},
                                           LegCase{"OverlappingDiscs", overlappingDiscs(12), 5, 4}),
                         [](const ::testing::TestParamInfo<LegCase>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace planwright::fsqp::testing
