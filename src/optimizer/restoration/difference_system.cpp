#include "optimizer/restoration/difference_system.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "fsqp/qp_solver.h"

namespace planwright::restoration {

namespace {

// A row counts as violated only beyond this, so round-off never looks like a
// positive cycle.
constexpr double kRelaxTolerance = 1e-9;

// The rows of every cycle of the predecessor graph (disjoint, as each vertex
// has one predecessor). Such a cycle always has positive length, and it shows
// long before the relaxation would end (the idea of Tarjan's subtree
// disassembly), which keeps the detection of conflicts cheap.
std::vector<std::vector<int>> predecessorCycles(const std::vector<DifferenceRow>& rows,
                                                const std::vector<int>& predecessor) {
  const int n = static_cast<int>(predecessor.size());
  std::vector<std::vector<int>> cycles;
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
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

}  // namespace

LongestPathResult longestPaths(int variables, const std::vector<DifferenceRow>& rows,
                               const std::vector<double>& start) {
  LongestPathResult result;
  result.values = start;
  std::vector<double>& v = result.values;
  // Rows by the vertex they start from, so that only the rows out of a raised
  // vertex are looked at again (the queue-based Bellman-Ford of Moore): a
  // repair changes a few sides per round, and most of the system already
  // holds at the start.
  std::vector<int> first(variables + 1, 0);
  for (const DifferenceRow& row : rows) ++first[row.from + 1];
  for (int i = 0; i < variables; ++i) first[i + 1] += first[i];
  std::vector<int> out(rows.size());
  std::vector<int> fill(first.begin(), first.end() - 1);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) out[fill[rows[r].from]++] = r;
  result.rowVisits += static_cast<long long>(rows.size());

  std::vector<int> predecessor(variables, -1);
  std::deque<int> queue;
  std::vector<char> queued(variables, 1);
  for (int i = 0; i < variables; ++i) queue.push_back(i);
  long long raises = 0;
  long long nextCheck = variables;
  // Without a positive cycle every vertex is raised at most `variables`
  // times; the predecessor check finds a cycle long before that.
  const long long mostRaises = static_cast<long long>(variables) * (variables + 1);
  while (!queue.empty()) {
    const int from = queue.front();
    queue.pop_front();
    queued[from] = 0;
    for (int k = first[from]; k < first[from + 1]; ++k) {
      const int r = out[k];
      const DifferenceRow& row = rows[r];
      ++result.rowVisits;
      if (!(v[row.to] < v[from] + row.gap - kRelaxTolerance)) continue;
      v[row.to] = v[from] + row.gap;
      predecessor[row.to] = r;
      if (!queued[row.to]) {
        queued[row.to] = 1;
        queue.push_back(row.to);
      }
      if (++raises < nextCheck) continue;
      nextCheck += variables;
      std::vector<std::vector<int>> cycles = predecessorCycles(rows, predecessor);
      if (!cycles.empty()) {
        result.cycleRows = std::move(cycles.front());
        return result;
      }
      if (raises > mostRaises) return result;
    }
  }
  result.feasible = true;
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
