// How a run goes about its problem: the arc search's variant, the print
// level, the iteration limit, the tolerances, each with its default, and a
// caller's way to end a run early.
#pragma once

#include <Eigen/Dense>
#include <functional>

#include "fsqp/warm_start.h"

namespace planwright::fsqp {

// Which functions a trial point of the arc search checks first.
enum class CheckOrder {
  ConstraintsFirst,  // the last rejecting constraint, the other constraints, the objective
  ObjectiveFirst,    // the objective, then the constraints from the last rejecting one
};

struct Options {
  // Minimise |f| instead of f.
  bool minimizeAbsoluteObjective = false;
  // Compare each trial point with the largest of the last four objective
  // values instead of the current one, so f may rise for a few iterations.
  bool nonmonotoneSearch = false;
  CheckOrder checkOrder = CheckOrder::ConstraintsFirst;

  // 0 silent, 1 one summary of the run, 2 and 3 also one line per iteration.
  int printLevel = 0;
  // Main-phase iterations at most; 0 only tests the feasible start.
  int maxIterations = 100;
  // A bound of at least this magnitude is no bound; a penalty parameter that
  // passes it ends the run.
  double infiniteBound = 1e10;
  // The run ends normally once the SQP direction d0 is at most this long …
  double directionTolerance = 1e-6;
  // … and every nonlinear equality is within this of 0.
  double equalityTolerance = 1e-8;
  // Lower limit of a finite-difference step (0: the √ε·max(1, |x_i|) rule).
  double minimumDifferenceStep = 0.0;
  // Asked before every iteration (feasibility and main phase), when set:
  // true ends the run with Status::Interrupted at its last accepted iterate,
  // which in the main phase is feasible. An interactive caller stops a long
  // run here without waiting for it to end.
  std::function<bool()> shouldStop;
  // In and out, when set (not owned): the main phase starts from this
  // quasi-Newton Hessian when it is n × n, else from the identity, and
  // leaves its last one here, so that a caller continuing a run where the
  // last one ended need not build the curvature up again.
  Eigen::MatrixXd* hessian = nullptr;
  // In and out, when set (not owned), beside `hessian`: the run starts its
  // first programs from it and leaves its own (warm_start.h).
  WarmStart* warmStart = nullptr;
};

}  // namespace planwright::fsqp
