// The main iterations of a run, from a start that satisfies every bound,
// linear constraint and nonlinear inequality: each iteration solves the d0
// program (raising the equality penalties while their multipliers say so),
// tests for the normal end, and takes one feasible arc step, so every iterate
// stays feasible and the (penalised) objective decreases. H starts as the
// identity, or as the settings' carried Hessian.
#pragma once

#include <Eigen/Dense>
#include <functional>
#include <string>

#include "fsqp/linear_set.h"
#include "fsqp/optimality_model.h"
#include "fsqp/search_direction.h"
#include "fsqp/summary.h"
#include "fsqp/warm_start.h"

namespace planwright::fsqp {

struct MainPhaseSettings {
  int iterationLimit = 0;  // miter
  double eps = 0.0;
  double epseqn = 0.0;
  double bigbnd = 0.0;
  bool nonmonotone = false;
  int iprint = 0;                      // 2 and above print one line per iteration
  std::function<bool()> shouldStop;    // asked before every iteration, when set
  Eigen::MatrixXd* hessian = nullptr;  // Options::hessian
  WarmStart* warmStart = nullptr;      // Options::warmStart
};

struct MainPhaseResult {
  Status status = Status::Converged;
  std::string message;
  int iterations = 0;
  PointData point;         // the final iterate's values
  Direction lastD0;        // the last d0 program solved (its active set without factors) …
  bool d0AtFinal = false;  // … and whether it was solved at the final iterate
};

MainPhaseResult runMainPhase(OptimalityModel& model, const LinearSet& linear,
                             const Eigen::VectorXd& start, const MainPhaseSettings& settings);

}  // namespace planwright::fsqp
