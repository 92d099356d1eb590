#include "optimizer/difference_system.h"

#include <algorithm>

#include "fsqp/qp_solver.h"

namespace planwright::restoration {

namespace {

// A row counts as violated only beyond this, so round-off never looks like a
// positive cycle.
constexpr double kRelaxTolerance = 1e-9;

// The rows of a cycle of the predecessor graph, if it has one. Such a cycle
// always has positive length, and it shows long before `variables` passes
// are over (the subtree-disassembly idea of Tarjan's variant of
// Bellman-Ford), which keeps the detection of conflicts cheap.
std::vector<int> predecessorCycle(const std::vector<DifferenceRow>& rows,
                                  const std::vector<int>& predecessor) {
  const int n = static_cast<int>(predecessor.size());
  std::vector<int> walk(n, -1);  // the start of the walk that reached each vertex
  for (int s = 0; s < n; ++s) {
    int vertex = s;
    while (vertex >= 0 && walk[vertex] < 0) {
      walk[vertex] = s;
      vertex = predecessor[vertex] >= 0 ? rows[predecessor[vertex]].from : -1;
    }
    if (vertex < 0 || walk[vertex] != s) continue;
    std::vector<int> cycle;
    const int first = vertex;
    do {
      cycle.push_back(predecessor[vertex]);
      vertex = rows[predecessor[vertex]].from;
    } while (vertex != first);
    return cycle;
  }
  return {};
}

}  // namespace

LongestPathResult longestPaths(int variables, const std::vector<DifferenceRow>& rows,
                               const std::vector<double>& start) {
  LongestPathResult result;
  result.values = start;
  std::vector<double>& v = result.values;
  std::vector<int> predecessor(variables, -1);
  // A system without a positive cycle settles within `variables` passes.
  for (int pass = 0; pass <= variables; ++pass) {
    bool raised = false;
    result.rowVisits += static_cast<long long>(rows.size());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const DifferenceRow& row = rows[r];
      if (v[row.to] < v[row.from] + row.gap - kRelaxTolerance) {
        v[row.to] = v[row.from] + row.gap;
        predecessor[row.to] = r;
        raised = true;
      }
    }
    if (!raised) {
      result.feasible = true;
      return result;
    }
    result.cycleRows = predecessorCycle(rows, predecessor);
    if (!result.cycleRows.empty()) return result;
  }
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
  qp.equalityMatrix = fsqp::SparseRows(0, variables);
  qp.equalityRhs = Eigen::VectorXd::Zero(0);
  const int m = static_cast<int>(rows.size());
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(2 * rows.size());
  qp.inequalityRhs = Eigen::VectorXd::Zero(m);
  for (int r = 0; r < m; ++r) {
    // v[to] - v[from] >= gap  as  v[from] - v[to] <= -gap
    entries.emplace_back(r, rows[r].from, 1.0);
    entries.emplace_back(r, rows[r].to, -1.0);
    qp.inequalityRhs[r] = -rows[r].gap;
  }
  qp.inequalityMatrix = fsqp::SparseRows(m, variables);
  qp.inequalityMatrix.setFromTriplets(entries.begin(), entries.end());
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
