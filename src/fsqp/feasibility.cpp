// Projection onto the linear set and the minimax feasibility phase.
#include "fsqp/feasibility.h"

#include <vector>

#include "fsqp/phase_model.h"
#include "fsqp/qp_solver.h"
#include "fsqp/search_direction.h"
#include "fsqp/sqp_step.h"
#include "fsqp/stopping.h"

namespace planwright::fsqp {

namespace {

// φ_j = g_j over the nonlinear inequalities, no nonlinear constraints.
class FeasibilityModel : public PhaseModel {
 public:
  explicit FeasibilityModel(ProblemFunctions& functions) : functions_(functions) {}

  // The violated quantities are posed as objectives rather than constraints, because a QP that had
  // to satisfy them at an infeasible point could have no solution. The largest objective is then
  // the largest violation.
  int objectiveCount() const override {
    return functions_.constraintCounts().nonlinearInequalities;
  }
  int constraintCount() const override { return 0; }

  void evaluate(const Eigen::VectorXd& x, PointData& point) override {
    point.x = x;
    point.objectives.resize(objectiveCount());
    for (int k = 0; k < objectiveCount(); ++k) point.objectives[k] = value(k, x);
    point.constraints.resize(0);
  }

  // Any g_j above the ceiling rejects y, so the last rejecting one goes first.
  bool evaluateTrial(const Eigen::VectorXd& y, double ceiling, PointData& point,
                     int& first) override {
    point.x = y;
    point.objectives.resize(objectiveCount());
    point.constraints.resize(0);
    // An index outside the range, such as a negative one before any rejection, falls back to 0.
    // With 4 objectives and first = 2 the order is 2, 3, 0, 1, so each is still tested once.
    const int start = first >= 0 && first < objectiveCount() ? first : 0;
    for (int step = 0; step < objectiveCount(); ++step) {
      const int k = (start + step) % objectiveCount();
      point.objectives[k] = value(k, y);
      if (point.objectives[k] > ceiling) {
        // On this early return the objectives not yet visited hold no values for y, so the point
        // is complete only when the result is true.
        first = k;
        return false;
      }
    }
    return true;
  }

  // Needs the objectives already filled in at point.x, because each value is passed on as the
  // known function value for its gradient.
  void differentiate(PointData& point) override {
    const int n = functions_.variables();
    // Zero rows but n columns, so that products with a vector of length n still have matching
    // sizes.
    point.constraintGradients.resize(0, n);
    SparseRowsBuilder rows(objectiveCount(), n);
    Eigen::VectorXd gradient(n);
    for (int k = 0; k < objectiveCount(); ++k) {
      functions_.constraintGradient(functions_.constraintCounts().nonlinearInequalityIndex(k),
                                    point.x, point.objectives[k], gradient);
      rows.nextRow();
      rows.addDense(gradient);
    }
    point.objectiveGradients = rows.finish();
  }

 private:
  double value(int k, const Eigen::VectorXd& x) {
    return functions_.constraint(functions_.constraintCounts().nonlinearInequalityIndex(k), x);
  }

  ProblemFunctions& functions_;
};

// The minimax is done once its largest violation is at most this.
constexpr double kFeasibleLevel = 0.0;

// Leaves feasible and interrupted false, so a result counts as a failure unless the caller of this
// helper sets one of them.
FeasibilityResult resultAt(const PointData& point, int iterations, const std::string& why) {
  FeasibilityResult result;
  result.message = why;
  result.iterations = iterations;
  result.x = point.x;
  result.inequalities = point.objectives;
  return result;
}

}  // namespace

ProjectionResult projectOntoLinearSet(const LinearSet& linear, const Eigen::VectorXd& x0) {
  const int n = static_cast<int>(x0.size());
  QpProblem qp;
  qp.hessian = Eigen::MatrixXd::Identity(n, n);
  // ½‖x − x₀‖² = ½xᵀx − x₀ᵀx + const, which gives the identity as Hessian and −x₀ as linear term.
  // The dropped constant does not move the minimiser.
  qp.linear = -x0;
  qp.inequalityMatrix = linear.inequalityMatrix;
  qp.inequalityRhs = linear.inequalityRhs;
  qp.equalityMatrix = linear.equalityMatrix;
  qp.equalityRhs = linear.equalityRhs;
  qp.lower = linear.lower;
  qp.upper = linear.upper;
  const QpSolution s = solveQp(qp);
  ProjectionResult result;
  result.ok = s.ok();
  result.message = s.message;
  // The QP meets the bounds only up to roundoff, so its solution is clamped. On failure x stays
  // empty, and callers must test ok before they read it.
  if (s.ok()) result.x = linear.clampToBounds(s.x);
  return result;
}

FeasibilityResult reachNonlinearFeasibility(ProblemFunctions& functions, const LinearSet& linear,
                                            const Eigen::VectorXd& x, const Eigen::VectorXd& g,
                                            double stationarity,
                                            const std::function<bool()>& shouldStop) {
  FeasibilityModel model(functions);
  PointData point;
  // The values in g are taken as those at x and are not evaluated again, so a mismatched pair
  // would mislead both the first test and the first gradients.
  point.x = x;
  point.objectives = g;
  point.constraints.resize(0);
  std::vector<double> history{point.maxObjective()};
  if (point.maxObjective() <= kFeasibleLevel) {
    FeasibilityResult done = resultAt(point, 0, "feasible");
    done.feasible = true;
    return done;
  }
  // Gradients are needed only once a step must be taken, so a start that is already feasible costs
  // none.
  model.differentiate(point);
  const int n = static_cast<int>(x.size());
  FactoredHessian H(Eigen::MatrixXd::Identity(n, n));
  // The iteration number equals the steps completed so far. Exits before the step is accepted
  // therefore report iteration, and those after it report iteration + 1.
  for (int iteration = 0; iteration < kFeasibilityIterationLimit; ++iteration) {
    if (shouldStop && shouldStop()) {
      FeasibilityResult stopped =
          resultAt(point, iteration, "feasibility phase: stopped on request");
      stopped.interrupted = true;
      return stopped;
    }
    const Direction d0 = sqpDirection(point, H, linear);
    if (!d0.ok) return resultAt(point, iteration, "feasibility phase: " + d0.message);
    // A feasible point has already returned by now, so a vanishing direction here means that the
    // violation is still positive and cannot be reduced locally. That is a failure, not
    // convergence.
    if (directionConverged(d0.d.norm(), stationarity))
      return resultAt(point, iteration, "feasibility phase: stationary with violation");
    PointData next;
    const StepResult step =
        searchStep(model, linear, point, d0, H, point.maxObjective(), kFeasibleLevel, next);
    if (step.status == StepStatus::InteriorDirectionFailed)
      return resultAt(point, iteration, "feasibility phase: " + step.message);
    if (step.status == StepStatus::LineSearchFailed)
      return resultAt(point, iteration, "feasibility phase: arc search failed");
    // Tested before completeStep, since a feasible point ends the phase and needs no further
    // preparation for another iteration.
    if (next.maxObjective() <= kFeasibleLevel) {
      FeasibilityResult done = resultAt(next, iteration + 1, "feasible");
      done.feasible = true;
      return done;
    }
    // Must come before the move below, because it takes the old point and the new one together
    // with the multipliers of the step between them.
    completeStep(model, point, d0.multipliers, next, H);
    point = std::move(next);
    history.push_back(point.maxObjective());
    if (feasibilityStalled(history))
      return resultAt(point, iteration + 1, "feasibility phase: stalled with violation");
  }
  return resultAt(point, kFeasibilityIterationLimit, "feasibility phase: iteration limit");
}

}  // namespace planwright::fsqp
