/*
 * Builds the solver's view of a building's layout problem and measures points against it.
 * judgeIterates sends each recorded point through largestViolation, which needs the bounds and
 * counts from layoutProblemOf.
 */
#include "problem_check.h"

#include <algorithm>
#include <cmath>

#include "optimizer/design_vector.h"

namespace planwright::bench {

LayoutProblem layoutProblemOf(const Building& b) {
  LayoutProblem p;
  p.variables = designVariableCount(b);
  p.counts = normalProblemCounts(b);
  p.lower.resize(p.variables);
  p.upper.resize(p.variables);
  fillDesignBounds(b, p.lower.data(), p.upper.data(), p.variables);
  return p;
}

double largestViolation(Building& b, const LayoutProblem& p, const double* x) {
  double worst = 0.0;
  CallbackData data{&b};
  for (int i = 0; i < p.variables; ++i) {
    worst = std::max({worst, p.lower[i] - x[i], x[i] - p.upper[i]});
  }
  // Constraints are numbered from 1, inequalities first: with 3 inequalities and 2 equalities, j =
  // 4 and 5 are judged by absolute value, while a negative inequality leaves worst as it is.
  for (int j = 1; j <= p.counts.total(); ++j) {
    double g = 0.0;
    constraintCallback(p.variables, j, x, &g, &data);
    worst = std::max(worst, j <= p.counts.inequalities ? g : std::fabs(g));
  }
  return worst;
}

IterateHistory judgeIterates(Building& b, const LayoutProblem& p,
                             const std::vector<std::vector<double>>& iterates) {
  IterateHistory h;
  h.recorded = static_cast<int>(iterates.size());
  for (int k = 0; k < h.recorded; ++k) {
    const double violation = largestViolation(b, p, iterates[k].data());
    const bool feasible = violation <= kFeasibilityTolerance;
    if (h.firstFeasible < 0) {
      if (feasible) h.firstFeasible = k;
    } else if (!feasible) {
      // Feasible, infeasible, feasible gives firstFeasible 0 and infeasibleLater 1: a later
      // recovery does not undo the count.
      ++h.infeasibleLater;
      h.worstLater = std::max(h.worstLater, violation);
    }
  }
  return h;
}

}  // namespace planwright::bench
