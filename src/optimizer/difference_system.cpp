#include "optimizer/difference_system.h"

#include <algorithm>

#include "fsqp/qp_solver.h"

namespace planwright::restoration {

namespace {

// A row counts as violated only beyond this, so round-off never looks like a
// positive cycle.
constexpr double kRelaxTolerance = 1e-9;

}  // namespace

LongestPathResult longestPaths(int variables, const std::vector<DifferenceRow>& rows,
                               const std::vector<double>& start) {
  LongestPathResult result;
  result.values = start;
  std::vector<double>& v = result.values;
  std::vector<int> predecessor(variables, -1);
  int lastRaised = -1;
  // A system without a positive cycle settles within `variables` passes.
  for (int pass = 0; pass <= variables; ++pass) {
    lastRaised = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const DifferenceRow& row = rows[r];
      if (v[row.to] < v[row.from] + row.gap - kRelaxTolerance) {
        v[row.to] = v[row.from] + row.gap;
        predecessor[row.to] = r;
        lastRaised = row.to;
      }
    }
    if (lastRaised < 0) {
      result.feasible = true;
      return result;
    }
  }
  // Still raising: walking back `variables` predecessors lands on the cycle.
  int vertex = lastRaised;
  for (int k = 0; k < variables && predecessor[vertex] >= 0; ++k) {
    vertex = rows[predecessor[vertex]].from;
  }
  const int first = vertex;
  do {
    const int r = predecessor[vertex];
    if (r < 0) break;
    result.cycleRows.push_back(r);
    vertex = rows[r].from;
  } while (vertex != first && static_cast<int>(result.cycleRows.size()) <= variables);
  return result;
}

std::optional<std::vector<double>> leastDisplacement(int variables,
                                                     const std::vector<DifferenceRow>& rows,
                                                     const std::vector<double>& targets,
                                                     const std::vector<double>& weights) {
  fsqp::QpProblem qp;
  qp.hessian = Eigen::MatrixXd::Zero(variables, variables);
  qp.linear = Eigen::VectorXd::Zero(variables);
  for (int i = 0; i < variables; ++i) {
    qp.hessian(i, i) = 2.0 * weights[i];
    qp.linear[i] = -2.0 * weights[i] * targets[i];
  }
  qp.equalityMatrix = Eigen::MatrixXd::Zero(0, variables);
  qp.equalityRhs = Eigen::VectorXd::Zero(0);
  const int m = static_cast<int>(rows.size());
  qp.inequalityMatrix = Eigen::MatrixXd::Zero(m, variables);
  qp.inequalityRhs = Eigen::VectorXd::Zero(m);
  for (int r = 0; r < m; ++r) {
    // v[to] - v[from] >= gap  as  v[from] - v[to] <= -gap
    qp.inequalityMatrix(r, rows[r].from) += 1.0;
    qp.inequalityMatrix(r, rows[r].to) -= 1.0;
    qp.inequalityRhs[r] = -rows[r].gap;
  }
  const fsqp::QpSolution solution = fsqp::solveQp(qp);
  if (!solution.ok()) return std::nullopt;
  std::vector<double> v(solution.x.data(), solution.x.data() + variables);
  return v;
}

bool rowsHold(const std::vector<DifferenceRow>& rows, const std::vector<double>& v,
              double tolerance) {
  return std::all_of(rows.begin(), rows.end(), [&](const DifferenceRow& row) {
    return v[row.to] - v[row.from] >= row.gap - tolerance;
  });
}

}  // namespace planwright::restoration
