// Running a classic problem through the solver's entry point with test settings.
#pragma once

#include <vector>

#include "fsqp/fsqp.h"
#include "fsqp/testing/classic_problems.h"

namespace planwright::fsqp::testing {

struct RunOptions {
  int mode = 100;
  int iprint = 0;
  int miter = 500;
  double eps = 1e-6;
  double epseqn = 1e-8;
  double udelta = 1e-9;  // lets the √ε·max(1,|x_i|) step rule govern
  // Replacements for the problem's own routines (null: the problem's, and
  // forward differences for gradients) and the user data they receive.
  FunctionCallback objective = nullptr;
  FunctionCallback constraints = nullptr;
  GradientCallback objectiveGradient = nullptr;
  GradientCallback constraintGradient = nullptr;
  void* userData = nullptr;
};

struct RunResult {
  Summary summary;
  int inform = -1;
  std::vector<double> x;
  double f = 0.0;
  std::vector<double> g;
  std::vector<double> lambda;
};

RunResult runProblem(const ClassicProblem& problem, const RunOptions& options = {});

// The classic problem as the solver's Problem, with its own routines and
// forward-difference gradients; it points into `problem`, which must outlive it.
Problem problemOf(const ClassicProblem& problem);

// Largest violation at x of the problem's bounds and constraints.
double violationAt(const ClassicProblem& problem, const std::vector<double>& x);
// Largest violation at x of the bounds, linear constraints and nonlinear
// inequalities: what every main-phase iterate must keep at zero.
double inequalityViolationAt(const ClassicProblem& problem, const std::vector<double>& x);

}  // namespace planwright::fsqp::testing
