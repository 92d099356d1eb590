// The dual active-set QP solver against brute force on small random strictly
// convex programs, against the KKT conditions on larger ones, and on the
// failure cases it must recognise.
#include "fsqp/qp_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace planwright::fsqp {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct RandomQpShape {
  const char* name;
  int n, inequalities, equalities;
  bool bounds;
  int problems;
  // Nonzeros per inequality row at random columns (0: full rows).
  int rowEntries = 0;
};

// G = MᵀM + 0.1 I, constraints through a random interior point so the program
// is feasible, right-hand sides loose enough that some constraints bind.
QpProblem randomQp(const RandomQpShape& shape, std::mt19937& rng) {
  std::normal_distribution<double> normal(0.0, 1.0);
  const int n = shape.n;
  QpProblem qp;
  Eigen::MatrixXd M(n, n);
  for (int i = 0; i < n * n; ++i) M.data()[i] = normal(rng);
  qp.hessian = M.transpose() * M + 0.1 * Eigen::MatrixXd::Identity(n, n);
  qp.linear.resize(n);
  for (int i = 0; i < n; ++i) qp.linear[i] = 5.0 * normal(rng);
  Eigen::VectorXd interior(n);
  for (int i = 0; i < n; ++i) interior[i] = 0.3 * normal(rng);
  const auto fillRows = [&](int rows, Eigen::MatrixXd& A, Eigen::VectorXd& b, double slack) {
    A.resize(rows, n);
    b.resize(rows);
    for (int k = 0; k < rows; ++k) {
      for (int j = 0; j < n; ++j) A(k, j) = normal(rng);
      b[k] = A.row(k).dot(interior) + slack * std::fabs(normal(rng));
    }
  };
  Eigen::MatrixXd A, E;
  fillRows(shape.inequalities, A, qp.inequalityRhs, 1.0);
  if (shape.rowEntries > 0) {
    std::uniform_int_distribution<int> column(0, n - 1);
    for (int k = 0; k < shape.inequalities; ++k) {
      Eigen::RowVectorXd row = Eigen::RowVectorXd::Zero(n);
      for (int e = 0; e < shape.rowEntries; ++e) row[column(rng)] = normal(rng);
      A.row(k) = row;
      qp.inequalityRhs[k] = row.dot(interior) + std::fabs(normal(rng));
    }
  }
  fillRows(shape.equalities, E, qp.equalityRhs, 0.0);
  qp.inequalityMatrix = A.sparseView();
  qp.equalityMatrix = E.sparseView();
  if (shape.bounds) {
    qp.lower = Eigen::VectorXd::Constant(n, -1.0);
    qp.upper = Eigen::VectorXd::Constant(n, 1.0);
    qp.upper[0] = kInf;  // one side unbounded
  }
  return qp;
}

// Every inequality and bound written as a row aᵀx ≤ b.
struct RowForm {
  Eigen::MatrixXd A;
  Eigen::VectorXd b;
};
RowForm allInequalities(const QpProblem& qp) {
  const int n = static_cast<int>(qp.linear.size());
  std::vector<Eigen::RowVectorXd> rows;
  std::vector<double> rhs;
  for (int k = 0; k < qp.inequalityRhs.size(); ++k) {
    rows.push_back(Eigen::RowVectorXd(qp.inequalityMatrix.row(k)));
    rhs.push_back(qp.inequalityRhs[k]);
  }
  for (int i = 0; i < qp.lower.size(); ++i) {
    const Eigen::RowVectorXd e = Eigen::RowVectorXd::Unit(n, i);
    if (std::isfinite(qp.upper[i])) rows.push_back(e), rhs.push_back(qp.upper[i]);
    if (std::isfinite(qp.lower[i])) rows.push_back(-e), rhs.push_back(-qp.lower[i]);
  }
  RowForm form{Eigen::MatrixXd(rows.size(), n), Eigen::VectorXd(rows.size())};
  for (std::size_t k = 0; k < rows.size(); ++k) form.A.row(k) = rows[k], form.b[k] = rhs[k];
  return form;
}

// Tries every subset of inequality rows as the active set and returns the
// point whose KKT system is primal and dual feasible: for a strictly convex
// program it is the unique minimiser.
bool bruteForceMinimiser(const QpProblem& qp, Eigen::VectorXd& best) {
  const int n = static_cast<int>(qp.linear.size());
  const RowForm rows = allInequalities(qp);
  const int m = static_cast<int>(rows.b.size());
  const int me = static_cast<int>(qp.equalityRhs.size());
  for (unsigned mask = 0; mask < (1u << m); ++mask) {
    std::vector<int> active;
    for (int k = 0; k < m; ++k)
      if (mask & (1u << k)) active.push_back(k);
    const int q = me + static_cast<int>(active.size());
    if (q > n) continue;
    Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n + q, n + q);
    Eigen::VectorXd rhs(n + q);
    K.topLeftCorner(n, n) = qp.hessian;
    rhs.head(n) = -qp.linear;
    for (int k = 0; k < q; ++k) {
      const Eigen::RowVectorXd a = k < me ? Eigen::RowVectorXd(qp.equalityMatrix.row(k))
                                          : Eigen::RowVectorXd(rows.A.row(active[k - me]));
      K.block(0, n + k, n, 1) = a.transpose();
      K.block(n + k, 0, 1, n) = a;
      rhs[n + k] = k < me ? qp.equalityRhs[k] : rows.b[active[k - me]];
    }
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(K);
    if (lu.rank() < n + q) continue;
    const Eigen::VectorXd sol = lu.solve(rhs);
    const Eigen::VectorXd x = sol.head(n);
    bool ok = (rows.A * x - rows.b).maxCoeff() <= 1e-9;
    for (int k = me; k < q && ok; ++k) ok = sol[n + k] >= -1e-9;
    if (ok) {
      best = x;
      return true;
    }
  }
  return false;
}

class RandomQpTest : public ::testing::TestWithParam<RandomQpShape> {};

TEST_P(RandomQpTest, MatchesTheBruteForceMinimiser) {
  const RandomQpShape shape = GetParam();
  std::mt19937 rng(20240601u + shape.n);
  for (int trial = 0; trial < shape.problems; ++trial) {
    const QpProblem qp = randomQp(shape, rng);
    Eigen::VectorXd expected;
    ASSERT_TRUE(bruteForceMinimiser(qp, expected)) << "trial " << trial;
    const QpSolution s = solveQp(qp);
    ASSERT_TRUE(s.ok()) << s.message << ", trial " << trial;
    EXPECT_LE((s.x - expected).norm(), 1e-8 * (1.0 + expected.norm())) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RandomQpTest,
    ::testing::Values(RandomQpShape{"TwoVariables", 2, 5, 0, false, 40},
                      RandomQpShape{"ThreeVariablesWithBounds", 3, 4, 0, true, 40},
                      RandomQpShape{"FourVariablesWithAnEquality", 4, 5, 1, false, 40},
                      RandomQpShape{"FourVariablesEverything", 4, 3, 2, true, 40},
                      RandomQpShape{"FourVariablesSparseRows", 4, 8, 0, true, 40, 1},
                      RandomQpShape{"FourVariablesSparseRowsAndEqualities", 4, 8, 2, false, 40, 1}),
    [](const ::testing::TestParamInfo<RandomQpShape>& param) { return param.param.name; });

class LargeQpTest : public ::testing::TestWithParam<RandomQpShape> {};

TEST_P(LargeQpTest, SatisfiesTheKktConditions) {
  const RandomQpShape shape = GetParam();
  std::mt19937 rng(7u + shape.n);
  for (int trial = 0; trial < shape.problems; ++trial) {
    const QpProblem qp = randomQp(shape, rng);
    const QpSolution s = solveQp(qp);
    ASSERT_TRUE(s.ok()) << s.message;
    Eigen::VectorXd stationarity = qp.hessian * s.x + qp.linear + s.boundMultipliers +
                                   qp.inequalityMatrix.transpose() * s.inequalityMultipliers;
    if (shape.equalities > 0) stationarity += qp.equalityMatrix.transpose() * s.equalityMultipliers;
    EXPECT_LE(stationarity.norm(), 1e-7 * (1.0 + qp.linear.norm()));
    const Eigen::VectorXd slack = qp.inequalityRhs - qp.inequalityMatrix * s.x;
    EXPECT_GE(slack.minCoeff(), -1e-9);
    EXPECT_GE(s.inequalityMultipliers.minCoeff(), 0.0);
    EXPECT_LE(slack.cwiseProduct(s.inequalityMultipliers).cwiseAbs().maxCoeff(), 1e-8);
    if (shape.equalities > 0) {
      EXPECT_LE((qp.equalityMatrix * s.x - qp.equalityRhs).cwiseAbs().maxCoeff(), 1e-9);
    }
    if (shape.bounds) {
      EXPECT_GE((s.x - qp.lower).minCoeff(), -1e-12);
      EXPECT_GE((qp.upper - s.x).minCoeff(), -1e-12);
      for (int i = 0; i < shape.n; ++i) {
        if (s.boundMultipliers[i] > 0.0) {
          EXPECT_NEAR(s.x[i], qp.upper[i], 1e-9);
        }
        if (s.boundMultipliers[i] < 0.0) {
          EXPECT_NEAR(s.x[i], qp.lower[i], 1e-9);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LargeQpTest,
    ::testing::Values(RandomQpShape{"FortyVariables", 40, 200, 5, true, 3},
                      RandomQpShape{"ManyInactiveRows", 60, 1000, 0, true, 1},
                      RandomQpShape{"LayoutLikeSparseRows", 120, 1500, 0, true, 2, 12},
                      RandomQpShape{"SparseRowsWithEqualities", 60, 600, 4, true, 2, 4}),
    [](const ::testing::TestParamInfo<RandomQpShape>& param) { return param.param.name; });

// The factors a solve hands on for the next to start from must describe its
// active set: JJᵀ = G⁻¹ and JᵀN = [R; 0] for the active normals N, written
// as in the solver (nᵀx ≥ b: −a for a row aᵀx ≤ b, ±eᵢ for a lower or upper
// bound, the enforced sign for an equality).
TEST(ActiveSetFactors, DescribeTheFinalActiveSet) {
  for (const RandomQpShape& shape :
       {RandomQpShape{"", 120, 1500, 0, true, 1, 12}, RandomQpShape{"", 60, 600, 4, true, 1, 4}}) {
    std::mt19937 rng(23u + shape.n);
    const QpProblem qp = randomQp(shape, rng);
    const QpSolution s = solveQp(qp);
    ASSERT_TRUE(s.ok()) << s.message;
    const QpActiveSet& a = s.activeSet;
    ASSERT_TRUE(a.hasFactors());
    const int n = shape.n;
    const int me = static_cast<int>(qp.equalityRhs.size());
    const int mi = static_cast<int>(qp.inequalityRhs.size());
    const Eigen::MatrixXd identity = Eigen::MatrixXd::Identity(n, n);
    EXPECT_LE((a.J * a.J.transpose() * qp.hessian - identity).norm(), 1e-8);
    const int q = static_cast<int>(a.active.size());
    Eigen::MatrixXd N = Eigen::MatrixXd::Zero(n, q);
    for (int k = 0; k < q; ++k) {
      const int id = a.active[k];
      if (id < me)
        N.col(k) = a.equalitySigns[id] * Eigen::VectorXd(qp.equalityMatrix.row(id).transpose());
      else if (id < me + mi)
        N.col(k) = -Eigen::VectorXd(qp.inequalityMatrix.row(id - me).transpose());
      else if (id < me + mi + n)
        N(id - me - mi, k) = 1.0;
      else
        N(id - me - mi - n, k) = -1.0;
    }
    const Eigen::MatrixXd JtN = a.J.transpose() * N;
    EXPECT_LE((JtN - a.R.leftCols(q)).norm(), 1e-8 * (1.0 + N.norm()));
  }
}

// The same rows and Hessian with a new linear term and new right-hand sides:
// what the arc correction asks after its d0 program.
QpProblem shifted(QpProblem qp, std::mt19937& rng, double size) {
  std::normal_distribution<double> normal(0.0, size);
  for (int i = 0; i < qp.linear.size(); ++i) qp.linear[i] += normal(rng);
  for (int k = 0; k < qp.inequalityRhs.size(); ++k) qp.inequalityRhs[k] += std::fabs(normal(rng));
  return qp;
}

// A warm-started solve must end where the cold one does: the same point and
// multipliers, to the QP's own accuracy.
void expectSameSolution(const QpSolution& cold, const QpSolution& warm,
                        const std::string& context) {
  ASSERT_TRUE(cold.ok()) << cold.message;
  ASSERT_TRUE(warm.ok()) << warm.message;
  EXPECT_LE((warm.x - cold.x).norm(), 1e-8 * (1.0 + cold.x.norm())) << context;
  EXPECT_LE((warm.inequalityMultipliers - cold.inequalityMultipliers).norm(),
            1e-6 * (1.0 + cold.inequalityMultipliers.norm()))
      << context;
  EXPECT_LE((warm.boundMultipliers - cold.boundMultipliers).norm(),
            1e-6 * (1.0 + cold.boundMultipliers.norm()))
      << context;
}

class WarmStartTest : public ::testing::TestWithParam<RandomQpShape> {};

TEST_P(WarmStartTest, FromAnotherProgramsActiveSetGivesTheColdSolutionForLessWork) {
  const RandomQpShape shape = GetParam();
  std::mt19937 rng(99u + shape.n);
  int coldWork = 0, warmWork = 0;
  for (int trial = 0; trial < shape.problems; ++trial) {
    const QpProblem first = randomQp(shape, rng);
    const QpSolution before = solveQp(first);
    ASSERT_TRUE(before.ok()) << before.message;
    ASSERT_TRUE(before.activeSet.hasFactors());
    for (const double size : {0.01, 1.0}) {
      const QpProblem next = shifted(first, rng, size);
      const QpSolution cold = solveQp(next);
      const QpSolution warm = solveQp(next, &before.activeSet);
      expectSameSolution(cold, warm,
                         "trial " + std::to_string(trial) + " size " + std::to_string(size));
      coldWork += cold.iterations;
      warmWork += warm.iterations;
    }
  }
  EXPECT_LT(warmWork, coldWork);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WarmStartTest,
    ::testing::Values(RandomQpShape{"Small", 4, 8, 0, true, 20, 1},
                      RandomQpShape{"SmallWithEqualities", 4, 8, 2, false, 20, 1},
                      RandomQpShape{"LayoutLikeSparseRows", 120, 1500, 0, true, 2, 12},
                      RandomQpShape{"SparseRowsWithEqualities", 60, 600, 4, true, 2, 4}),
    [](const ::testing::TestParamInfo<RandomQpShape>& param) { return param.param.name; });

// A guess (the ids alone) from a program with other rows' values and another
// Hessian, as the SQP and interior programs take from the iteration before;
// one guessed row is a copy of another, so it must be left out as dependent.
struct GuessCase {
  const char* name;
  RandomQpShape shape;
  bool diagonalHessian;  // the interior program's kind
};

class GuessTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessTest, GivesTheColdSolutionWithADependentRowLeftOut) {
  const GuessCase c = GetParam();
  std::mt19937 rng(7u + c.shape.n);
  std::normal_distribution<double> normal(0.0, 1.0);
  int coldWork = 0, warmWork = 0;
  for (int trial = 0; trial < c.shape.problems; ++trial) {
    QpProblem first = randomQp(c.shape, rng);
    const QpSolution probe = solveQp(first);
    ASSERT_TRUE(probe.ok()) << probe.message;
    // An active row r and an inactive one k become copies of each other.
    const int me = static_cast<int>(first.equalityRhs.size());
    int r = -1, k = -1;
    for (int id : probe.activeSet.active)
      if (id >= me && id < me + first.inequalityRhs.size()) r = id - me;
    for (int j = 0; j < first.inequalityRhs.size() && r >= 0; ++j)
      if (probe.inequalityMultipliers[j] == 0.0 && j != r) k = j;
    ASSERT_GE(r, 0);
    ASSERT_GE(k, 0);
    Eigen::MatrixXd dense(first.inequalityMatrix);
    dense.row(k) = dense.row(r);
    first.inequalityMatrix = dense.sparseView();
    first.inequalityRhs[k] = first.inequalityRhs[r];
    const QpSolution before = solveQp(first);
    ASSERT_TRUE(before.ok()) << before.message;
    QpActiveSet guess = before.activeSet.guess();
    const auto has = [&](int id) {
      return std::find(guess.active.begin(), guess.active.end(), id) != guess.active.end();
    };
    ASSERT_NE(has(me + r), has(me + k));  // the copies are one constraint
    guess.active.push_back(has(me + r) ? me + k : me + r);

    QpProblem next = shifted(first, rng, 0.1);
    const int n = c.shape.n;
    if (c.diagonalHessian) {
      next.hessian = Eigen::MatrixXd::Zero(n, n);
      for (int i = 0; i < n; ++i) next.hessian(i, i) = 0.5 + std::fabs(normal(rng));
    } else {
      Eigen::MatrixXd M(n, n);
      for (int i = 0; i < n * n; ++i) M.data()[i] = normal(rng);
      next.hessian = M.transpose() * M + 0.1 * Eigen::MatrixXd::Identity(n, n);
    }
    const QpSolution cold = solveQp(next);
    const QpSolution warm = solveQp(next, &guess);
    expectSameSolution(cold, warm, "trial " + std::to_string(trial));
    coldWork += cold.iterations;
    warmWork += warm.iterations;
  }
  // A guess that fails falls back to a cold solve of the same work.
  EXPECT_LT(warmWork, coldWork);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuessTest,
    ::testing::Values(GuessCase{"Small", {"", 6, 12, 0, true, 20, 0}, false},
                      GuessCase{"LayoutLike", {"", 120, 1500, 0, true, 2, 12}, false},
                      GuessCase{"LayoutLikeDiagonal", {"", 120, 1500, 0, true, 2, 12}, true},
                      GuessCase{"WithEqualities", {"", 60, 600, 4, true, 2, 4}, true}),
    [](const ::testing::TestParamInfo<GuessCase>& param) { return param.param.name; });

TEST(WarmStart, AStartOfAnotherSizeIsIgnored) {
  std::mt19937 rng(5);
  const QpProblem small = randomQp(RandomQpShape{"", 4, 8, 0, true, 1, 1}, rng);
  const QpProblem large = randomQp(RandomQpShape{"", 6, 8, 0, true, 1, 1}, rng);
  const QpSolution fromSmall = solveQp(small);
  ASSERT_TRUE(fromSmall.ok());
  const QpSolution s = solveQp(large, &fromSmall.activeSet);
  const QpSolution cold = solveQp(large);
  ASSERT_TRUE(s.ok()) << s.message;
  EXPECT_EQ(s.x, cold.x);
}

// The arc correction's program from its d0 program's factors, with every
// inequality row's right-hand side pushed in by `push`: a push larger than
// the bounds allow (|x| ≤ 1 and rows of a dozen entries) leaves no feasible
// point. Whatever the caller says of a warm infeasible end, the status and
// point are the cold solve's.
struct WarmEndCase {
  const char* name;
  double push;
  WarmInfeasible onInfeasible;
  QpStatus expected;
};

class WarmEndTest : public ::testing::TestWithParam<WarmEndCase> {};

// A solved program and the next one, each 97th row pushed in by `push`.
struct PushedPair {
  QpSolution before;
  QpProblem next;
};

PushedPair pushedPair(double push) {
  const RandomQpShape shape{"", 120, 1500, 0, true, 1, 12};
  std::mt19937 rng(31u);
  QpProblem first = randomQp(shape, rng);
  first.upper[0] = 1.0;  // every variable boxed, so a large push is infeasible
  PushedPair pair{solveQp(first), shifted(first, rng, 0.1)};
  for (int k = 0; k < pair.next.inequalityRhs.size(); k += 97) pair.next.inequalityRhs[k] -= push;
  return pair;
}

TEST_P(WarmEndTest, AgreesWithTheColdSolve) {
  const WarmEndCase c = GetParam();
  const auto [before, next] = pushedPair(c.push);
  ASSERT_TRUE(before.ok()) << before.message;
  const QpSolution cold = solveQp(next);
  const QpSolution warm = solveQp(next, &before.activeSet, {c.onInfeasible});
  ASSERT_EQ(cold.status, c.expected) << cold.message;
  EXPECT_EQ(warm.status, cold.status) << warm.message;
  if (cold.ok()) expectSameSolution(cold, warm, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WarmEndTest,
    ::testing::Values(
        WarmEndCase{"FeasibleReported", 0.5, WarmInfeasible::Report, QpStatus::Optimal},
        WarmEndCase{"FeasibleSolvedAgain", 0.5, WarmInfeasible::SolveAgainCold, QpStatus::Optimal},
        WarmEndCase{"InfeasibleReported", 100.0, WarmInfeasible::Report, QpStatus::Infeasible},
        WarmEndCase{"InfeasibleSolvedAgain", 100.0, WarmInfeasible::SolveAgainCold,
                    QpStatus::Infeasible}),
    [](const ::testing::TestParamInfo<WarmEndCase>& param) { return param.param.name; });

// A caller's bound on the dual steps of a warm solve: a bound the solve needs
// no more than changes nothing; a smaller one, on the way to an optimal or an
// infeasible end, ends the solve as StepLimit instead of an answer or a cold
// solve.
struct StepLimitCase {
  const char* name;
  double push;      // as in WarmEndTest: large enough to make the program infeasible
  double fraction;  // of the steps the unbounded warm solve takes (at least 1 step)
  QpStatus expected;
};

class StepLimitTest : public ::testing::TestWithParam<StepLimitCase> {};

TEST_P(StepLimitTest, EndsAsTheUnboundedSolveOrReportsTheLimit) {
  const StepLimitCase c = GetParam();
  const auto [before, next] = pushedPair(c.push);
  ASSERT_TRUE(before.ok()) << before.message;
  const QpSolution unbounded = solveQp(next, &before.activeSet, {WarmInfeasible::Report});
  ASSERT_GT(unbounded.iterations, 4) << "the case needs a solve of several steps";
  const int limit = std::max(1, static_cast<int>(c.fraction * unbounded.iterations));
  const QpSolution bounded = solveQp(next, &before.activeSet, {WarmInfeasible::Report, limit});
  ASSERT_EQ(bounded.status, c.expected) << bounded.message;
  EXPECT_LE(bounded.iterations, limit + 1);
  if (c.expected == QpStatus::Optimal) {
    EXPECT_EQ(bounded.iterations, unbounded.iterations);
    expectSameSolution(unbounded, bounded, c.name);
  }
  if (c.expected == QpStatus::StepLimit) {
    EXPECT_TRUE(bounded.activeSet.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, StepLimitTest,
    ::testing::Values(StepLimitCase{"OptimalWithinTheLimit", 0.5, 1.0, QpStatus::Optimal},
                      StepLimitCase{"OptimalCutShort", 0.5, 0.5, QpStatus::StepLimit},
                      StepLimitCase{"CutAtTheFirstStep", 0.5, 0.0, QpStatus::StepLimit},
                      StepLimitCase{"InfeasibleWithinTheLimit", 100.0, 1.0, QpStatus::Infeasible},
                      StepLimitCase{"InfeasibleCutShort", 100.0, 0.5, QpStatus::StepLimit}),
    [](const ::testing::TestParamInfo<StepLimitCase>& param) { return param.param.name; });

// A program given an inverse factor Z of its Hessian (ZZᵀ = G⁻¹, here a
// non-triangular one, as the BFGS updates leave it) must end where the same
// program ends when it factors G itself, solved cold and from a guess.
class InverseFactorTest : public ::testing::TestWithParam<RandomQpShape> {};

TEST_P(InverseFactorTest, GivesTheSolutionOfTheSolversOwnFactor) {
  const RandomQpShape shape = GetParam();
  std::mt19937 rng(17u + shape.n);
  std::normal_distribution<double> normal(0.0, 1.0);
  for (int trial = 0; trial < shape.problems; ++trial) {
    const QpProblem own = randomQp(shape, rng);
    Eigen::MatrixXd mix(shape.n, shape.n);
    for (int i = 0; i < shape.n * shape.n; ++i) mix.data()[i] = normal(rng);
    const Eigen::MatrixXd rotation = Eigen::HouseholderQR<Eigen::MatrixXd>(mix).householderQ();
    QpProblem given = own;
    Eigen::MatrixXd lowerInverse = Eigen::MatrixXd::Identity(shape.n, shape.n);
    own.hessian.llt().matrixL().solveInPlace(lowerInverse);
    given.hessianInverseFactor = lowerInverse.transpose() * rotation;
    const std::string context = "trial " + std::to_string(trial);

    const QpSolution reference = solveQp(own);
    expectSameSolution(reference, solveQp(given), context + " cold");
    const QpProblem next = shifted(own, rng, 1.0);
    QpProblem nextGiven = next;
    nextGiven.hessianInverseFactor = given.hessianInverseFactor;
    const QpActiveSet guess = reference.activeSet.guess();
    expectSameSolution(solveQp(next), solveQp(nextGiven, &guess), context + " from a guess");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InverseFactorTest,
    ::testing::Values(RandomQpShape{"Small", 4, 8, 0, true, 20, 1},
                      RandomQpShape{"SmallWithEqualities", 4, 8, 2, false, 20, 1},
                      RandomQpShape{"LayoutLikeSparseRows", 120, 1500, 0, true, 2, 12}),
    [](const ::testing::TestParamInfo<RandomQpShape>& param) { return param.param.name; });

TEST(InverseFactor, OfTheWrongSizeIsReportedAsInvalidDimensions) {
  std::mt19937 rng(3);
  QpProblem qp = randomQp(RandomQpShape{"", 4, 8, 0, true, 1, 1}, rng);
  qp.hessianInverseFactor = Eigen::MatrixXd::Identity(3, 3);
  EXPECT_EQ(solveQp(qp).status, QpStatus::InvalidDimensions);
}

// A dynamic vector of two, built without a fixed-size temporary (whose
// assignment GCC 12 misreads as a 32-byte load with AVX).
Eigen::VectorXd vec2(double a, double b) {
  return (Eigen::VectorXd(2) << a, b).finished();
}

QpProblem twoVariables() {
  QpProblem qp;
  qp.hessian = Eigen::MatrixXd::Identity(2, 2);
  qp.linear = Eigen::VectorXd::Zero(2);
  qp.equalityMatrix.resize(0, 2);
  qp.inequalityMatrix.resize(0, 2);
  return qp;
}

TEST(QpSolver, ReportsContradictoryInequalities) {
  QpProblem qp = twoVariables();
  qp.inequalityMatrix = (Eigen::MatrixXd(2, 2) << 1, 1, -1, -1).finished().sparseView();
  qp.inequalityRhs = vec2(1, -3);  // x1 + x2 ≤ 1 and ≥ 3
  EXPECT_EQ(solveQp(qp).status, QpStatus::Infeasible);
}

TEST(QpSolver, ReportsContradictoryEqualities) {
  QpProblem qp = twoVariables();
  qp.equalityMatrix = (Eigen::MatrixXd(2, 2) << 1, 1, 2, 2).finished().sparseView();
  qp.equalityRhs = vec2(1, 3);
  EXPECT_EQ(solveQp(qp).status, QpStatus::Infeasible);
}

TEST(QpSolver, ReportsBoundsThatContradictARow) {
  QpProblem qp = twoVariables();
  qp.inequalityMatrix = (Eigen::MatrixXd(1, 2) << -1, -1).finished().sparseView();
  qp.inequalityRhs = Eigen::VectorXd::Constant(1, -3);  // x1 + x2 ≥ 3
  qp.lower = vec2(-1, -1);
  qp.upper = vec2(1, 1);
  EXPECT_EQ(solveQp(qp).status, QpStatus::Infeasible);
}

TEST(QpSolver, SkipsARedundantEquality) {
  QpProblem qp = twoVariables();
  qp.equalityMatrix = (Eigen::MatrixXd(2, 2) << 1, 1, 2, 2).finished().sparseView();
  qp.equalityRhs = vec2(1, 2);
  const QpSolution s = solveQp(qp);
  ASSERT_TRUE(s.ok()) << s.message;
  EXPECT_NEAR(s.x[0], 0.5, 1e-12);
  EXPECT_NEAR(s.x[1], 0.5, 1e-12);
}

TEST(QpSolver, RejectsAnIndefiniteHessian) {
  QpProblem qp = twoVariables();
  qp.hessian(1, 1) = -1.0;
  EXPECT_EQ(solveQp(qp).status, QpStatus::NotStrictlyConvex);
}

// Twelve lines through one point: a degenerate vertex that a dual method must
// pass without cycling.
TEST(QpSolver, HandlesManyConstraintsThroughOnePoint) {
  QpProblem qp = twoVariables();
  qp.linear = vec2(-3, -2);
  const int lines = 12;
  Eigen::MatrixXd A(lines, 2);
  qp.inequalityRhs = Eigen::VectorXd::Zero(lines);
  for (int k = 0; k < lines; ++k) {
    const double angle = 0.1 + 0.1 * k;
    A.row(k) << std::cos(angle), std::sin(angle);
  }
  qp.inequalityMatrix = A.sparseView();
  const QpSolution s = solveQp(qp);
  ASSERT_TRUE(s.ok()) << s.message;
  EXPECT_LE((qp.inequalityMatrix * s.x - qp.inequalityRhs).maxCoeff(), 1e-12);
  const Eigen::VectorXd stationarity =
      qp.hessian * s.x + qp.linear + qp.inequalityMatrix.transpose() * s.inequalityMultipliers;
  EXPECT_LE(stationarity.norm(), 1e-10);
}

}  // namespace
}  // namespace planwright::fsqp
