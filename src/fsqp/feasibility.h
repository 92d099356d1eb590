// Making the start feasible before the main iterations, in two steps.
//
// 1. Projection onto the linear set: the start x₀ is replaced by
//      argmin ½‖x − x₀‖²  s.t.  A x ≤ b, E x = e, l ≤ x ≤ u.
// 2. If a nonlinear inequality is still violated, the minimax problem
//      min_x max_j g_j(x)  over the nonlinear inequalities j, x in the linear set,
//    is iterated with the same SQP machinery until max_j g_j ≤ 0.
//
// The order matters: minimum sizes are linear, so the projection lifts
// collapsed rectangles off zero size, where the gradient of a minimum-area
// constraint vanishes and a minimax over every constraint would stall. The
// minimax keeps the linear set as hard constraints of its programs, so its
// iterates never leave it. It stops, reporting failure, as soon as it is
// stationary, stalls, or fails: a positive local minimum of max_j g_j is a
// combinatorial dead end (say, two rooms pushing into each other) that the
// caller resolves by perturbing the start, not by more iterations.
#pragma once

#include <Eigen/Dense>
#include <functional>
#include <string>

#include "fsqp/linear_set.h"
#include "fsqp/problem.h"

namespace planwright::fsqp {

struct ProjectionResult {
  bool ok = false;
  std::string message;
  Eigen::VectorXd x;
};

ProjectionResult projectOntoLinearSet(const LinearSet& linear, const Eigen::VectorXd& x0);

struct FeasibilityResult {
  bool feasible = false;
  bool interrupted = false;  // shouldStop ended the phase
  std::string message;
  int iterations = 0;
  Eigen::VectorXd x;             // the last iterate (the least violating one)
  Eigen::VectorXd inequalities;  // the nonlinear inequalities at x
};

// Starts from x in the linear set with nonlinear inequality values g at x.
// stationarity: the ‖d0‖ below which the minimax counts as stationary;
// shouldStop, when set, is asked before every iteration.
FeasibilityResult reachNonlinearFeasibility(ProblemFunctions& functions, const LinearSet& linear,
                                            const Eigen::VectorXd& x, const Eigen::VectorXd& g,
                                            double stationarity,
                                            const std::function<bool()>& shouldStop = {});

// Iterations the minimax may take before it is declared stalled.
constexpr int kFeasibilityIterationLimit = 200;

}  // namespace planwright::fsqp
