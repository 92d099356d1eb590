// Systems of difference constraints v[to] - v[from] >= gap over the edges of
// one axis, solved two ways:
//
// - longestPaths: queue-based Bellman-Ford relaxation from a start (the
//   graph-based compaction of VLSI layout): raises values until every row
//   holds, which
//   gives a feasible point close above the start, or finds a cycle of
//   positive length, the rows that cannot hold together.
// - leastDisplacement: the convex program
//     minimise sum_i w_i (v_i - t_i)^2  subject to every row,
//   by the solver's own dual active-set QP: the feasible point nearest the
//   targets, so a design already close to feasible keeps its shape.
#pragma once

#include <optional>
#include <vector>

#include "optimizer/restoration/layout_program.h"

namespace planwright::restoration {

struct LongestPathResult {
  bool feasible = false;
  std::vector<double> values;  // every row holds when feasible
  std::vector<int> cycleRows;  // indexes of the rows of one positive cycle
  long long rowVisits = 0;     // the work done: rows looked at
};

LongestPathResult longestPaths(int variables, const std::vector<DifferenceRow>& rows,
                               const std::vector<double>& start);

// Empty when the QP fails (it then is no better than the longest paths).
std::optional<std::vector<double>> leastDisplacement(int variables,
                                                     const std::vector<DifferenceRow>& rows,
                                                     const std::vector<double>& targets,
                                                     const std::vector<double>& weights);

// Whether every row holds at v to within tolerance.
bool rowsHold(const std::vector<DifferenceRow>& rows, const std::vector<double>& v,
              double tolerance);

}  // namespace planwright::restoration
