// One solver run: checks, feasibility, main iterations, outputs and printout.
#include "fsqp/fsqp.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "fsqp/feasibility.h"
#include "fsqp/input_checks.h"
#include "fsqp/linear_set.h"
#include "fsqp/main_phase.h"
#include "fsqp/optimality_model.h"
#include "fsqp/problem.h"

namespace planwright::fsqp {

namespace {

constexpr double kMachineEpsilon = std::numeric_limits<double>::epsilon();
// A projection result must satisfy the linear set to this relative tolerance.
constexpr double kProjectionTolerance = 1e-8;

// Everything known at the final iterate of a run.
struct FinalPoint {
  // Only x is required. A value left empty is filled in by finish(): the function values by
  // evaluation, the multipliers by zeros.
  explicit FinalPoint(Eigen::VectorXd at) : x(std::move(at)) {}
  Eigen::VectorXd x;
  std::optional<double> objective;
  std::optional<Eigen::VectorXd> nonlinearInequalities;
  std::optional<Eigen::VectorXd> nonlinearEqualities;  // raw h, not ĥ
  std::optional<Eigen::VectorXd> lambda;
  double kktNorm = 0.0;
};

// Carries one run from start to summary. It holds references and the caller's x pointer without
// owning them, so all of them must outlive it. The caller's x is written only in finish(), and
// every exit from execute() goes through there.
class Run {
 public:
  Run(ProblemFunctions& functions, const LinearSet& linear, const Options& options, double* x)
      : functions_(functions), linear_(linear), options_(options), x_(x) {}

  Summary execute();

 private:
  Summary finish(Status status, const std::string& message, FinalPoint final);
  bool linearlyFeasible(const Eigen::VectorXd& x) const;
  Eigen::VectorXd nonlinearInequalitiesAt(const Eigen::VectorXd& x);
  FinalPoint fromMainPhase(const MainPhaseResult& result, const OptimalityModel& model) const;
  void print(const Summary& summary) const;

  ProblemFunctions& functions_;
  const LinearSet& linear_;
  const Options& options_;
  double* x_;  // start in, final iterate out
  Summary summary_;
};

// The allowance is only roundoff, scaled by the largest coordinate: at ‖x‖∞ = 1000 it is about
// 2.2e-13. The bounds get a separate test of their own.
bool Run::linearlyFeasible(const Eigen::VectorXd& x) const {
  return linear_.withinBounds(x) &&
         linear_.violation(x) <= kMachineEpsilon * std::max(1.0, x.lpNorm<Eigen::Infinity>());
}

Eigen::VectorXd Run::nonlinearInequalitiesAt(const Eigen::VectorXd& x) {
  const ConstraintCounts& counts = functions_.constraintCounts();
  Eigen::VectorXd g(counts.nonlinearInequalities);
  for (int k = 0; k < g.size(); ++k)
    g[k] = functions_.constraint(counts.nonlinearInequalityIndex(k), x);
  return g;
}

Summary Run::execute() {
  const Eigen::VectorXd x0 = Eigen::Map<const Eigen::VectorXd>(x_, functions_.variables());
  Eigen::VectorXd start = x0;
  const bool linearStart = linearlyFeasible(x0);
  // A start that already fits is not projected, so it keeps its exact values.
  if (!linearStart) {
    const ProjectionResult projection = projectOntoLinearSet(linear_, x0);
    // A solver that reports success is not taken at its word: the point is measured against the
    // linear set too. The tolerance is looser than in linearlyFeasible() because a QP solution
    // carries more roundoff.
    if (!projection.ok || !linear_.contains(projection.x, kProjectionTolerance))
      return finish(
          Status::NoLinearFeasiblePoint,
          "no point satisfies the bounds and linear constraints (" + projection.message + ")",
          FinalPoint(x0));
    start = projection.x;
  }
  const Eigen::VectorXd g = nonlinearInequalitiesAt(start);
  // The size test must come first, as maxCoeff() is not defined for an empty vector.
  const bool nonlinearStart = g.size() == 0 || g.maxCoeff() <= 0.0;
  // Describes the caller's own x. If a projection was needed this is false, even when the
  // projected point meets every nonlinear inequality.
  summary_.startFeasible = linearStart && nonlinearStart;
  if (!nonlinearStart) {
    const FeasibilityResult feasibility = reachNonlinearFeasibility(
        functions_, linear_, start, g, options_.directionTolerance, options_.shouldStop);
    summary_.feasibilityIterations = feasibility.iterations;
    if (!feasibility.feasible) {
      FinalPoint final(feasibility.x);
      // Handing over the known values spares finish() from evaluating them again.
      final.nonlinearInequalities = feasibility.inequalities;
      if (feasibility.interrupted) return finish(Status::Interrupted, feasibility.message, final);
      return finish(Status::NoNonlinearFeasiblePoint,
                    "no point satisfies the nonlinear inequalities (" + feasibility.message + ")",
                    final);
    }
    start = feasibility.x;
  }
  summary_.feasiblePointGenerated = !summary_.startFeasible;

  OptimalityModel model(functions_, options_.minimizeAbsoluteObjective, options_.checkOrder);
  MainPhaseSettings settings;
  settings.iterationLimit = options_.maxIterations;
  settings.eps = options_.directionTolerance;
  settings.epseqn = options_.equalityTolerance;
  settings.bigbnd = options_.infiniteBound;
  settings.nonmonotone = options_.nonmonotoneSearch;
  settings.iprint = options_.printLevel;
  settings.shouldStop = options_.shouldStop;
  settings.hessian = options_.hessian;
  settings.warmStart = options_.warmStart;
  const MainPhaseResult result = runMainPhase(model, linear_, start, settings);
  summary_.iterations = result.iterations;
  // Without a valid last direction the norm keeps its default in the summary.
  if (result.lastD0.ok) summary_.directionNorm = result.lastD0.d.norm();
  return finish(result.status, result.message, fromMainPhase(result, model));
}

FinalPoint Run::fromMainPhase(const MainPhaseResult& result, const OptimalityModel& model) const {
  const PointData& point = result.point;
  const ConstraintCounts& counts = functions_.constraintCounts();
  const int ni = counts.nonlinearInequalities;
  const int ne = counts.nonlinearEqualities;
  FinalPoint final(point.x);
  final.objective = point.rawObjective;
  // The constraint vector holds the ni inequalities first and then the ne signed equalities ĥ.
  // Multiplying ĥ by its sign a second time gives back the caller's h.
  final.nonlinearInequalities = point.constraints.head(ni);
  final.nonlinearEqualities = point.constraints.tail(ne).cwiseProduct(model.equalitySigns());
  if (!result.lastD0.ok) return final;

  // Multipliers in the caller's terms: ∇f + Σλ_j∇g_j + Σλ_e∇h_e + λ_B = 0 at a
  // solution; for ĥ_e = s_e·h_e in φ = f − Σp_eĥ_e that makes λ_e = s_e(μ_e − p_e).
  const DirectionMultipliers& m = result.lastD0.multipliers;
  const int n = functions_.variables();
  // Order: bounds, nonlinear and linear inequalities, nonlinear and linear equalities, objective.
  // With n = 4, nineqn = 2, nineq = 3, neqn = 1 and neq = 2, the bounds take 0..3, the
  // inequalities 4..5 and 6, the equalities 7 and 8, and the objective 9, ten entries in all.
  Eigen::VectorXd lambda = Eigen::VectorXd::Zero(n + counts.total() + 1);
  lambda.head(n) = m.bounds;
  for (int k = 0; k < ni; ++k) lambda[n + k] = m.constraints[k];
  for (int k = 0; k < counts.linearInequalities(); ++k)
    lambda[n + ni + k] = m.linearInequalities[k];
  // For s = −1, μ = 0.5 and p = 2 the reported multiplier is −1·(0.5 − 2) = 1.5.
  for (int e = 0; e < ne; ++e)
    lambda[n + counts.inequalities + e] =
        model.equalitySigns()[e] * (m.constraints[ni + e] - model.penalties()[e]);
  for (int k = 0; k < counts.linearEqualities(); ++k)
    lambda[n + counts.inequalities + ne + k] = m.linearEqualities[k];
  // With two objectives, f and −f, the gradients are opposite, so the net weight on ∇f is the
  // difference: 0.7 and 0.3 give 0.4.
  lambda[n + counts.total()] =
      m.objectives.size() > 1 ? m.objectives[0] - m.objectives[1] : m.objectives[0];
  final.lambda = lambda;

  // The multipliers describe the final point only if the last direction was computed there.
  // Otherwise the residual would mix two points, so kktNorm keeps its 0, which then means not
  // measured rather than exact.
  if (result.d0AtFinal) {
    Eigen::VectorXd kkt = lagrangianGradient(point, m) + m.bounds;
    if (m.linearInequalities.size() > 0)
      kkt += linear_.inequalityMatrix.transpose() * m.linearInequalities;
    if (m.linearEqualities.size() > 0)
      kkt += linear_.equalityMatrix.transpose() * m.linearEqualities;
    final.kktNorm = kkt.norm();
  }
  return final;
}

// The common exit for success and failure. It first evaluates whatever the final point lacks, then
// measures the violation, writes the outputs, and reads the evaluation counters last so that they
// include the calls made here.
Summary Run::finish(Status status, const std::string& message, FinalPoint final) {
  const ConstraintCounts& counts = functions_.constraintCounts();
  const Eigen::VectorXd& x = final.x;
  if (!final.objective) final.objective = functions_.objective(x);
  if (!final.nonlinearInequalities) final.nonlinearInequalities = nonlinearInequalitiesAt(x);
  if (!final.nonlinearEqualities) {
    Eigen::VectorXd h(counts.nonlinearEqualities);
    for (int e = 0; e < h.size(); ++e)
      h[e] = functions_.constraint(counts.nonlinearEqualityIndex(e), x);
    final.nonlinearEqualities = h;
  }
  // Linear constraints are exact from their model: no callback needed.
  Eigen::VectorXd all(counts.total());
  // The four groups follow the solver's numbering, so entry j − 1 belongs to constraint j. The
  // loops below rely on the inequalities coming first.
  all << *final.nonlinearInequalities, linear_.inequalityValues(x), *final.nonlinearEqualities,
      linear_.equalityValues(x);

  // Starting from 0 keeps satisfied constraints from counting. A variable 0.2 below its bound, an
  // inequality at −3 and an equality at −0.5 give 0.2, then 0.2, then 0.5, since equalities count
  // by absolute value.
  double violation = 0.0;
  for (int i = 0; i < x.size(); ++i)
    violation = std::max({violation, linear_.lower[i] - x[i], x[i] - linear_.upper[i]});
  for (int j = 0; j < counts.inequalities; ++j) violation = std::max(violation, all[j]);
  for (int j = counts.inequalities; j < all.size(); ++j)
    violation = std::max(violation, std::fabs(all[j]));

  // The caller's start is overwritten whatever the status, so after a failure x holds the point
  // where the run stopped.
  Eigen::Map<Eigen::VectorXd>(x_, x.size()) = x;
  summary_.constraintValues.assign(all.data(), all.data() + all.size());
  const int lambdaSize = static_cast<int>(x.size()) + counts.total() + 1;
  summary_.multipliers.assign(lambdaSize, 0.0);
  // A mapped array cannot be resized by an assignment, so lambda must have exactly lambdaSize
  // entries, as fromMainPhase() builds it. Without multipliers the zeros above remain.
  if (final.lambda)
    Eigen::Map<Eigen::VectorXd>(summary_.multipliers.data(), lambdaSize) = *final.lambda;

  summary_.status = status;
  summary_.message = message;
  summary_.objective = *final.objective;
  summary_.maxViolation = violation;
  summary_.kktNorm = final.kktNorm;
  const EvaluationCounts& calls = functions_.evaluations();
  summary_.objectiveEvaluations = calls.objectiveCalls;
  summary_.constraintEvaluations = calls.constraintCalls;
  summary_.objectiveGradientEvaluations = calls.objectiveGradients;
  summary_.constraintGradientEvaluations = calls.constraintGradients;
  if (options_.printLevel > 0) print(summary_);
  return summary_;
}

void Run::print(const Summary& s) const {
  if (s.status == Status::DescentDirectionFailed)
    std::fputs(kDescentDirectionFailureMessage, stdout);
  if (s.status == Status::InteriorDirectionFailed)
    std::fputs(kInteriorDirectionFailureMessage, stdout);
  std::printf(
      "\nSolver run: %s (inform %d)\n iterations %d (feasibility phase %d)\n objective "
      "%.10g\n largest violation %.3g\n evaluations: objective %d, constraints %d, gradients %d\n",
      s.message.c_str(), s.inform(), s.iterations, s.feasibilityIterations, s.objective,
      s.maxViolation, s.objectiveEvaluations, s.constraintEvaluations,
      s.objectiveGradientEvaluations + s.constraintGradientEvaluations);
  // The residual matters only where the run claims a solution; after any other status a large
  // value is no surprise.
  if (s.status == Status::Converged && s.kktNorm > kLargeKktNorm)
    std::fputs(kLargeKktWarning, stdout);
  std::fflush(stdout);
}

}  // namespace

Summary solve(const Problem& problem, const Options& options, double* x) {
  // The checks run before x is read or the problem is wrapped, and inconsistent input returns
  // without touching x.
  const std::vector<std::string> messages = inputCheckMessages(problem, options, x);
  if (!messages.empty()) return inconsistentInput(messages, options.printLevel);
  ProblemFunctions functions(problem, options.minimumDifferenceStep);
  const Eigen::VectorXd x0 = Eigen::Map<const Eigen::VectorXd>(x, problem.variables);
  // Built once and shared by all phases. Both functions and linear are locals here that run refers
  // to, so they must be declared before it.
  const LinearSet linear =
      buildLinearSet(functions, x0, problem.lower, problem.upper, options.infiniteBound);
  Run run(functions, linear, options, x);
  return run.execute();
}

}  // namespace planwright::fsqp
