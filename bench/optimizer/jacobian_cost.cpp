/*
 * Computes the whole constraint Jacobian at the current design twice, by plain forward differences
 * and by the skipping routine, and compares calls, time and values. Both passes get the same
 * constraint values at x, worked out beforehand.
 */
#include "jacobian_cost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "call_counting.h"
#include "fsqp/finite_difference.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/solver_run.h"
#include "optimizer/sparse_gradients.h"

namespace planwright::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Every row of the Jacobian by one routine; the values at x are given, so
// only the routine's own calls are counted and timed.
void jacobian(fsqp::GradientCallback routine, Building& b, const std::vector<double>& x,
              const std::vector<double>& values, std::vector<double>& rows, long& calls,
              double& seconds) {
  const int n = static_cast<int>(x.size());
  const int m = static_cast<int>(values.size());
  CallbackData data{&b};
  // The call record is shared, so each pass clears it first and its count holds only its own
  // calls.
  resetCallRecord(false);
  const auto start = Clock::now();
  for (int k = 0; k < m; ++k) {
    // The matrix is stored row by row: with 10 variables, row 3 starts at 30. The cast keeps the
    // product from being formed in int.
    routine(n, k + 1, x.data(), values[k], rows.data() + static_cast<long>(k) * n,
            countedConstraint, kMinimumDifferenceStep, &data);
  }
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  calls = callRecord().constraintCalls;
}

}  // namespace

JacobianCost measureJacobianCost(Building& b) {
  JacobianCost cost;
  cost.variables = designVariableCount(b);
  cost.constraints = normalProblemCounts(b).total();
  const int n = cost.variables;
  const int m = cost.constraints;
  std::vector<double> x(n);
  getDesignVariables(b, x.data(), n);
  std::vector<double> values(m);
  CallbackData data{&b};
  for (int k = 0; k < m; ++k) constraintCallback(n, k + 1, x.data(), &values[k], &data);

  std::vector<double> full(static_cast<long>(m) * n), skipping(full.size());
  jacobian(fsqp::forwardDifferenceGradient, b, x, values, full, cost.fullCalls, cost.fullSeconds);
  jacobian(constraintGradientSkipping, b, x, values, skipping, cost.skippingCalls,
           cost.skippingSeconds);
  for (std::size_t i = 0; i < full.size(); ++i) {
    // An absolute difference over all entries, so a variable skipped wrongly shows up here.
    cost.largestDifference = std::max(cost.largestDifference, std::fabs(full[i] - skipping[i]));
  }
  // Puts the starting design back, whatever point the callbacks left in the building.
  setDesignVariables(x.data(), b, n);
  return cost;
}

}  // namespace planwright::bench
