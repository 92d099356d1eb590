// Main-phase functions: penalised objective, signed equalities, trial checks.
#include "fsqp/optimality_model.h"

#include <algorithm>
#include <vector>

namespace planwright::fsqp {

namespace {
// ε₁ and δ of the penalty rule.
constexpr double kPenaltyThreshold = 1.0;
constexpr double kPenaltyGrowth = 2.0;
}  // namespace

// Members initialise in their declaration order, and equalityCount_ must stay declared before
// signs_ and penalties_, whose lengths it sets.
OptimalityModel::OptimalityModel(ProblemFunctions& functions, bool absoluteObjective,
                                 CheckOrder order)
    : functions_(functions),
      absoluteObjective_(absoluteObjective),
      order_(order),
      inequalityCount_(functions.constraintCounts().nonlinearInequalities),
      equalityCount_(functions.constraintCounts().nonlinearEqualities),
      signs_(Eigen::VectorXd::Ones(equalityCount_)),
      penalties_(Eigen::VectorXd::Constant(equalityCount_, kInitialPenalty)) {}

// The signs go back to +1 first so that evaluate stores the caller's own h_e, from which the new
// signs are chosen. With h_e = 3 the sign becomes -1 and the stored value -3; h_e = 0 keeps +1.
// Call this before the phase's other evaluations, since a changed sign no longer matches the
// values held in earlier points.
void OptimalityModel::startAt(const Eigen::VectorXd& x, PointData& point) {
  signs_.setOnes();
  evaluate(x, point);
  for (int e = 0; e < equalityCount_; ++e) {
    double& value = point.constraints[inequalityCount_ + e];
    if (value > 0.0) {
      signs_[e] = -1.0;
      value = -value;
    }
  }
  // evaluate used the unflipped values: with f = 10, p = 2 and h = 3 it gave 10 − 6 = 4, and after
  // the flip the objective is 10 + 6 = 16.
  computeObjectiveValues(point);
}

double OptimalityModel::constraintValue(int k, const Eigen::VectorXd& x) {
  const ConstraintCounts& counts = functions_.constraintCounts();
  if (k < inequalityCount_) return functions_.constraint(counts.nonlinearInequalityIndex(k), x);
  const int e = k - inequalityCount_;
  return signs_[e] * functions_.constraint(counts.nonlinearEqualityIndex(e), x);
}

void OptimalityModel::computeObjectiveValues(PointData& point) const {
  const double penaltyTerm =
      equalityCount_ > 0 ? penalties_.dot(point.constraints.tail(equalityCount_)) : 0.0;
  point.objectives.resize(objectiveCount());
  point.objectives[0] = point.rawObjective - penaltyTerm;
  if (absoluteObjective_) point.objectives[1] = -point.rawObjective - penaltyTerm;
}

void OptimalityModel::evaluate(const Eigen::VectorXd& x, PointData& point) {
  point.x = x;
  point.rawObjective = functions_.objective(x);
  point.constraints.resize(constraintCount());
  for (int k = 0; k < constraintCount(); ++k) point.constraints[k] = constraintValue(k, x);
  computeObjectiveValues(point);
}

// The argument first works both ways: on entry it may name the constraint to test before the
// others, and on rejection it receives the function that failed, so handing it to the next trial
// tests the likely culprit early. Checking stops at the first failure, which can leave a rejected
// point only partly filled. Gradients are not updated even on success; differentiate does that.
bool OptimalityModel::evaluateTrial(const Eigen::VectorXd& y, double ceiling, PointData& point,
                                    int& first) {
  point.x = y;
  point.constraints.resize(constraintCount());
  // At a feasible y every ĥ_e ≤ 0, so φ ≥ ±f: f alone can reject y.
  const auto objectivePasses = [&] {
    point.rawObjective = functions_.objective(y);
    const double lowest = absoluteObjective_ ? std::abs(point.rawObjective) : point.rawObjective;
    if (lowest > ceiling) {
      first = kObjectiveFunction;
      return false;
    }
    return true;
  };
  // Keeps the constraint tried first from being evaluated again in the sweep over the rest.
  std::vector<char> checked(constraintCount(), 0);
  const auto constraintPasses = [&](int k) {
    checked[k] = 1;
    point.constraints[k] = constraintValue(k, y);
    if (point.constraints[k] > 0.0) {
      first = k;
      return false;
    }
    return true;
  };
  if (order_ == CheckOrder::ObjectiveFirst && !objectivePasses()) return false;
  if (first >= 0 && first < constraintCount() && !constraintPasses(first)) return false;
  for (int k = 0; k < constraintCount(); ++k)
    if (!checked[k] && !constraintPasses(k)) return false;
  if (order_ == CheckOrder::ConstraintsFirst && !objectivePasses()) return false;
  computeObjectiveValues(point);
  // Passing on f alone is not enough: f = 4 under a ceiling of 5 still fails with p = 2 and ĥ =
  // −1, since φ = 4 + 2 = 6.
  if (point.maxObjective() > ceiling) {
    first = kObjectiveFunction;
    return false;
  }
  return true;
}

// Needs a point whose values evaluate, startAt or a successful evaluateTrial has filled in,
// because the raw objective and constraint values are handed to the gradient routines.
void OptimalityModel::differentiate(PointData& point) {
  const ConstraintCounts& counts = functions_.constraintCounts();
  const int n = functions_.variables();
  functions_.objectiveGradient(point.x, point.rawObjective, point.rawObjectiveGradient);
  SparseRowsBuilder rows(constraintCount(), n);
  Eigen::VectorXd gradient(n);
  for (int k = 0; k < constraintCount(); ++k) {
    rows.nextRow();
    if (k < inequalityCount_) {
      functions_.constraintGradient(counts.nonlinearInequalityIndex(k), point.x,
                                    point.constraints[k], gradient);
      rows.addDense(gradient);
    } else {
      const int e = k - inequalityCount_;
      // The routine differentiates the caller's h_e, whose value is s_e·ĥ_e.
      functions_.constraintGradient(counts.nonlinearEqualityIndex(e), point.x,
                                    signs_[e] * point.constraints[k], gradient);
      rows.addDense(gradient, signs_[e]);
    }
  }
  point.constraintGradients = rows.finish();
  refreshObjectives(point);
}

// Works from the stored raw gradient and constraint rows without calling the problem's functions,
// so a penalty change costs no new evaluations; differentiate must have filled both in before.
void OptimalityModel::refreshObjectives(PointData& point) const {
  computeObjectiveValues(point);
  const int n = static_cast<int>(point.x.size());
  Eigen::VectorXd penaltyGradient = Eigen::VectorXd::Zero(n);
  if (equalityCount_ > 0)
    penaltyGradient = point.constraintGradients.bottomRows(equalityCount_).transpose() * penalties_;
  SparseRowsBuilder rows(objectiveCount(), n);
  rows.nextRow();
  rows.addDense(point.rawObjectiveGradient - penaltyGradient);
  if (absoluteObjective_) {
    rows.nextRow();
    rows.addDense(-point.rawObjectiveGradient - penaltyGradient);
  }
  point.objectiveGradients = rows.finish();
}

double OptimalityModel::equalityResidual(const PointData& point) const {
  if (equalityCount_ == 0) return 0.0;
  return point.constraints.tail(equalityCount_).cwiseAbs().maxCoeff();
}

bool updatePenalties(Eigen::VectorXd& penalties, const Eigen::VectorXd& equalityMultipliers) {
  bool changed = false;
  for (int e = 0; e < penalties.size(); ++e) {
    if (equalityMultipliers[e] >= kPenaltyThreshold) continue;
    // With μ = 0.5 and p = 2 the estimate is 2.5, so doubling to 4 wins; with μ = −3 the estimate
    // 6 beats 4. A positive p grows either way, as μ is below the threshold here.
    penalties[e] = std::max(penalties[e] + kPenaltyThreshold - equalityMultipliers[e],
                            kPenaltyGrowth * penalties[e]);
    changed = true;
  }
  return changed;
}

}  // namespace planwright::fsqp
