// Times the feasible SQP solver against NLopt's SLSQP on the classic problems,
// both fed by the same forward-difference gradients, and reports per run the
// iterations, the callback calls (difference calls included), the final
// objective and the final largest violation. Also times layout-scale runs
// (overlapping discs) and a layout-sized QP on its own.
#include <benchmark/benchmark.h>
#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fsqp/fsqp.h"
#include "fsqp/qp_solver.h"
#include "fsqp/testing/classic_problems.h"

namespace planwright::fsqp::testing {
namespace {

// Two settings: tight ones for the classic problems (fine difference step,
// both solvers asked for about 1e-6 accuracy) and the layout optimizer's own
// for the layout-like disc problems.
struct Settings {
  double eps;             // ours: ‖d0‖ at the end
  double epseqn;          // ours: equality tolerance
  double minimumStep;     // both: the difference step's lower limit
  double slsqpTolerance;  // SLSQP: relative x and f tolerances
};
constexpr Settings kTight{1e-5, 1e-8, 1e-7, 1e-10};
constexpr Settings kLayout{0.01, 0.01, 0.001, 1e-4};
constexpr int kIterationLimit = 500;
constexpr int kSlsqpEvaluationLimit = 5000;
constexpr int kLargeIterationLimit = 30;

// Counts every call of the problem's callbacks.
struct Counted {
  const ClassicProblem* problem = nullptr;
  long calls = 0;
  double minimumStep = 0.0;
};
void countedObjective(int n, int j, const double* x, double* f, void* data) {
  auto* c = static_cast<Counted*>(data);
  ++c->calls;
  c->problem->objective(n, j, x, f, nullptr);
}
void countedConstraints(int n, int j, const double* x, double* g, void* data) {
  auto* c = static_cast<Counted*>(data);
  ++c->calls;
  c->problem->constraints(n, j, x, g, nullptr);
}

double violation(const ClassicProblem& p, const std::vector<double>& x) {
  double worst = 0.0;
  for (int i = 0; i < p.variables; ++i)
    worst = std::max({worst, p.lower[i] - x[i], x[i] - p.upper[i]});
  for (int j = 1; j <= p.counts.total(); ++j) {
    double g = 0.0;
    p.constraints(p.variables, j, x.data(), &g, nullptr);
    worst = std::max(worst, j <= p.counts.inequalities ? g : std::fabs(g));
  }
  return worst;
}

void report(benchmark::State& state, const ClassicProblem& p, const std::vector<double>& x,
            double f, long calls, double iterations) {
  state.counters["iterations"] = iterations;
  state.counters["evaluations"] = static_cast<double>(calls);
  state.counters["objective"] = f;
  state.counters["violation"] = violation(p, x);
}

void runFsqp(benchmark::State& state, const ClassicProblem& p, const Settings& settings,
             GradientCallback gradient, int iterationLimit = kIterationLimit) {
  std::vector<double> x, g(p.counts.total() + 1), lambda(p.variables + p.counts.total() + 1);
  double f = 0.0;
  int inform = 0;
  const int meshPoints[1] = {0};
  Counted counted{&p, 0, settings.minimumStep};
  Summary summary;
  for (auto _ : state) {
    x = p.start;
    counted.calls = 0;
    summary = solve(p.variables, 1, 0, p.counts.nonlinearInequalities, p.counts.inequalities,
                    p.counts.nonlinearEqualities, p.counts.equalities, 0, 0, meshPoints, 100, 0,
                    iterationLimit, &inform, kInfiniteBound, settings.eps, settings.epseqn,
                    settings.minimumStep, p.lower.data(), p.upper.data(), x.data(), &f, g.data(),
                    lambda.data(), countedObjective, countedConstraints, objectiveForwardDifference,
                    gradient, &counted);
  }
  report(state, p, x, f, counted.calls, summary.iterations + summary.feasibilityIterations);
  state.counters["inform"] = inform;
}

// NLopt's callbacks over the same counted functions and difference routine.
struct SlsqpFunction {
  Counted* counted;
  int j;  // 0: the objective
  long* gradientCalls;
};
double slsqpEvaluate(unsigned n, const double* x, double* grad, void* data) {
  auto* s = static_cast<SlsqpFunction*>(data);
  const FunctionCallback function = s->j == 0 ? countedObjective : countedConstraints;
  const int j = s->j == 0 ? 1 : s->j;
  double value = 0.0;
  function(static_cast<int>(n), j, x, &value, s->counted);
  if (grad) {
    ++*s->gradientCalls;
    forwardDifferenceGradient(static_cast<int>(n), j, x, value, grad, function,
                              s->counted->minimumStep, s->counted);
  }
  return value;
}

void runSlsqp(benchmark::State& state, const ClassicProblem& p, const Settings& settings) {
  std::vector<double> x;
  double f = 0.0;
  Counted counted{&p, 0, settings.minimumStep};
  long objectiveGradients = 0, constraintGradients = 0;
  std::vector<SlsqpFunction> functions;
  functions.push_back({&counted, 0, &objectiveGradients});
  for (int j = 1; j <= p.counts.total(); ++j)
    functions.push_back({&counted, j, &constraintGradients});
  std::vector<double> lower(p.lower), upper(p.upper);
  for (double& v : lower) v = v <= -kInfiniteBound ? -HUGE_VAL : v;
  for (double& v : upper) v = v >= kInfiniteBound ? HUGE_VAL : v;
  // NLopt requires a start inside the bounds.
  std::vector<double> start(p.start);
  for (int i = 0; i < p.variables; ++i) start[i] = std::clamp(start[i], p.lower[i], p.upper[i]);
  int result = 0;
  for (auto _ : state) {
    x = start;
    counted.calls = 0;
    objectiveGradients = 0;
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, static_cast<unsigned>(p.variables));
    nlopt_set_min_objective(opt, slsqpEvaluate, &functions[0]);
    nlopt_set_lower_bounds(opt, lower.data());
    nlopt_set_upper_bounds(opt, upper.data());
    for (int j = 1; j <= p.counts.total(); ++j) {
      if (j <= p.counts.inequalities)
        nlopt_add_inequality_constraint(opt, slsqpEvaluate, &functions[j], 0.0);
      else
        nlopt_add_equality_constraint(opt, slsqpEvaluate, &functions[j], 1e-8);
    }
    nlopt_set_ftol_rel(opt, settings.slsqpTolerance);
    nlopt_set_xtol_rel(opt, settings.slsqpTolerance);
    nlopt_set_maxeval(opt, kSlsqpEvaluationLimit);
    result = nlopt_optimize(opt, x.data(), &f);
    nlopt_destroy(opt);
  }
  // NLopt reports no iteration count; SLSQP takes one objective gradient per
  // iteration (and per line-search point), so that count stands in for it.
  report(state, p, x, f, counted.calls, static_cast<double>(objectiveGradients));
  state.counters["nlopt_result"] = result;
}

void registerClassicProblems() {
  const auto both = [](const ClassicProblem& p, const Settings& settings) {
    benchmark::RegisterBenchmark(("Fsqp/" + p.name).c_str(), [p,
                                                              settings](benchmark::State& state) {
      runFsqp(state, p, settings, constraintForwardDifference);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Slsqp/" + p.name).c_str(), [p,
                                                               settings](benchmark::State& state) {
      runSlsqp(state, p, settings);
    })->Unit(benchmark::kMillisecond);
  };
  for (const ClassicProblem& p : classicProblems()) both(p, kTight);
  both(overlappingDiscs(12), kLayout);
  both(overlappingDiscs(30, 14.0), kLayout);
  // Layout scale: 100 discs (200 variables, 4950 nonlinear and 100 linear
  // constraints) with the sparse difference routine a layout caller would pass,
  // for a bounded number of main iterations (the feasibility phase runs whole).
  const ClassicProblem big = overlappingDiscs(100, 24.0);
  benchmark::RegisterBenchmark("FsqpSparseGradients/OverlappingDiscs100",
                               [big](benchmark::State& state) {
                                 runFsqp(state, big, kLayout, overlappingDiscsSparseGradient,
                                         kLargeIterationLimit);
                               })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
}

// A layout-sized program: 600 variables, 3000 inequality rows of which few bind,
// bounds on every variable.
void layoutSizedQp(benchmark::State& state) {
  const int n = 600, m = 3000;
  std::mt19937 rng(3);
  std::normal_distribution<double> normal(0.0, 1.0);
  QpProblem qp;
  Eigen::MatrixXd M(n, n);
  for (int i = 0; i < n * n; ++i) M.data()[i] = normal(rng) / std::sqrt(n);
  qp.hessian = M.transpose() * M + Eigen::MatrixXd::Identity(n, n);
  qp.linear.resize(n);
  for (int i = 0; i < n; ++i) qp.linear[i] = 10.0 * normal(rng);
  Eigen::MatrixXd A = Eigen::MatrixXd::Zero(m, n);
  qp.inequalityRhs.resize(m);
  for (int k = 0; k < m; ++k) {  // sparse rows like a layout's: four entries
    for (int e = 0; e < 4; ++e) A(k, (k * 7 + e * 131) % n) = normal(rng);
    qp.inequalityRhs[k] = 1.0 + std::fabs(normal(rng));
  }
  qp.inequalityMatrix = A.sparseView();
  qp.equalityMatrix.resize(0, n);
  qp.lower = Eigen::VectorXd::Constant(n, -5.0);
  qp.upper = Eigen::VectorXd::Constant(n, 5.0);
  QpSolution s;
  for (auto _ : state) s = solveQp(qp);
  state.counters["active_changes"] = s.iterations;
  state.counters["ok"] = s.ok();
}
BENCHMARK(layoutSizedQp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planwright::fsqp::testing

int main(int argc, char** argv) {
  planwright::fsqp::testing::registerClassicProblems();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
