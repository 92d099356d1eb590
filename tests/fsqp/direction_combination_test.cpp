// The combination of the SQP direction d0 with the interior direction d1: it
// keeps half of d0's predicted decrease, still tilts into the interior, and
// leaves the published tilt alone where d1 is a good descent direction itself;
// and a run that needs the long d0 (a slide along a face with a thin interior)
// converges in a few iterations instead of creeping at the length of d1.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "fsqp/search_direction.h"
#include "run_helpers.h"

namespace planwright::fsqp::testing {
namespace {

// A point of a one-objective phase with objective gradient g and one active
// constraint of gradient a.
PointData pointWith(const Eigen::Vector2d& g, const Eigen::Vector2d& a) {
  PointData point;
  point.x = Eigen::Vector2d::Zero();
  point.objectives = Eigen::VectorXd::Zero(1);
  point.objectiveGradients = Eigen::MatrixXd(g.transpose()).sparseView();
  point.constraints = Eigen::VectorXd::Zero(1);
  point.constraintGradients = Eigen::MatrixXd(a.transpose()).sparseView();
  return point;
}

// The tilt ρ = ‖d0‖^2.1 / (‖d0‖^2.1 + max(½, ‖d1‖^2.5)) without the cap.
double publishedTilt(const Eigen::VectorXd& d0, const Eigen::VectorXd& d1) {
  const double a = std::pow(d0.norm(), 2.1);
  return a / (a + std::max(0.5, std::pow(d1.norm(), 2.5)));
}

struct CombinationCase {
  std::string name;
  Eigen::Vector2d gradient;
  Eigen::Vector2d constraintGradient;  // ∇c with c = 0: d0 tangent, d1 strictly inward
  Eigen::Vector2d d0;
  Eigen::Vector2d d1;
  bool capped;  // d1 promises less than half of d0's decrease
};

void PrintTo(const CombinationCase& c, std::ostream* os) {
  *os << c.name;
}

class CombinationTest : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(CombinationTest, KeepsHalfOfTheDecreaseAndStillTiltsInward) {
  const CombinationCase c = GetParam();
  const PointData point = pointWith(c.gradient, c.constraintGradient);
  const Eigen::VectorXd d = combineDirections(point, c.d0, c.d1);
  const double theta0 = predictedDecrease(point, c.d0);
  EXPECT_LE(predictedDecrease(point, d), 0.5 * theta0 * (1.0 - 1e-12));
  // Tangent d0 plus a positive share of inward d1: strictly inward.
  EXPECT_LT(c.constraintGradient.dot(d), 0.0);
  const double rho = publishedTilt(c.d0, c.d1);
  const Eigen::VectorXd published = (1.0 - rho) * c.d0 + rho * c.d1;
  if (c.capped) {
    // The cap binds exactly: the decrease is half of d0's.
    EXPECT_NEAR(predictedDecrease(point, d), 0.5 * theta0, 1e-9 * std::fabs(theta0));
    EXPECT_GT((d - c.d0).norm(), 0.0);
    EXPECT_LT((d - c.d0).norm(), (published - c.d0).norm());
  } else {
    EXPECT_LT((d - published).norm(), 1e-12 * (1.0 + published.norm()));
  }
}

// ∇c = (0, −1): c falls as x2 grows; d0 slides along x1, d1 enters upwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombinationTest,
    ::testing::Values(
        // A long d0 and a short d1 of little decrease: the published tilt would
        // give the step almost wholly to d1.
        CombinationCase{"LongD0ShortD1", {100, 0}, {0, -1}, {-40, 0}, {-1e-4, 0.01}, true},
        // d1 of no decrease at all still gets a positive share.
        CombinationCase{"InwardD1WithoutDecrease", {1, 0}, {0, -1}, {-5, 0}, {0, 0.5}, true},
        // d1 that decreases f as much as d0: the published tilt stands.
        CombinationCase{"D1DescendsAsWell", {1, 0}, {0, -1}, {-3, 0}, {-4, 1}, false},
        // A short d0: the published tilt is small and keeps the decrease anyway.
        CombinationCase{"ShortD0", {1, 0}, {0, -1}, {-0.05, 0}, {-1e-3, 0.02}, false}),
    [](const ::testing::TestParamInfo<CombinationCase>& param) { return param.param.name; });

TEST(PinnedSlide, ConvergesInAFewIterationsAlongTheFace) {
  const ClassicProblem p = pinnedSlide();
  RunOptions options;
  options.eps = 0.01;
  options.udelta = 0.001;
  const RunResult r = runProblem(p, options);
  EXPECT_EQ(r.inform, 0) << r.summary.briefReport();
  // The interior direction is about 0.01 long: at its pace the slide to −20
  // would take a couple of thousand iterations.
  EXPECT_LE(r.summary.iterations, 20) << r.summary.briefReport();
  EXPECT_NEAR(r.x[0], p.solution[0], 1e-6);
  EXPECT_NEAR(r.f, p.optimalObjective, 1e-5);
  EXPECT_LE(inequalityViolationAt(p, r.x), 1e-12);
}

}  // namespace
}  // namespace planwright::fsqp::testing
