// Entry point of the feasible SQP solver (Panier & Tits 1993; Lawrence & Tits
// 2001: arc search, Powell-damped BFGS, dual active-set QPs):
//
//   minimise f(x)  subject to  bl ≤ x ≤ bu,
//                              g_j(x) ≤ 0   j = 1..nineq   (1..nineqn nonlinear),
//                              h_j(x) = 0   j = nineq+1..nineq+neq (first neqn nonlinear).
//
// A run first makes its start feasible (projection onto the bounds and linear
// constraints, then a minimax on the nonlinear inequalities; see
// feasibility.h), then iterates from there with every iterate feasible for all
// bounds, linear constraints and nonlinear inequalities and f decreasing
// (unless Options::nonmonotoneSearch). Nonlinear equalities are approached
// from one side with adaptive penalties and count as met within
// Options::equalityTolerance.
//
// The solver keeps no state between runs.
#pragma once

#include "fsqp/callbacks.h"
#include "fsqp/finite_difference.h"
#include "fsqp/options.h"
#include "fsqp/problem.h"
#include "fsqp/summary.h"

namespace planwright::fsqp {

// One run on `problem` from x (problem.variables entries), which receives the
// final iterate. The summary holds the outcome, f and every constraint at the
// final x and the multipliers. A problem or options that fail the input checks
// end the run with InconsistentInput and x untouched.
Summary solve(const Problem& problem, const Options& options, double* x);

// The same run called with the run contract's positional argument list, in
// order: counts (nparam variables; nf objectives, which must be 1; nfsr,
// ncsrl, ncsrn sequentially related sets, which must be 0, with their
// meshPoints unread; nineqn, nineq, neqn, neq as in Problem); mode = 100·C +
// 10·B + A (A = 1 minimises |f|, B = 1 nonmonotone search, C = 1 constraints
// checked first, 2 objective first; only 100, 101, 110, 111, 200, 201, 210,
// 211 are accepted); iprint; miter; inform, the outcome code written on return
// (may be null); bigbnd, eps, epseqn, udelta (the Options' infiniteBound,
// directionTolerance, equalityTolerance, minimumDifferenceStep); bl, bu; x
// (start in, final iterate out); f (f at x out); g (every constraint at x out);
// lambda (out, nparam + nineq + neq + nf entries: bound multipliers, upper
// minus lower; then one per constraint; then the objective's); the objective
// and constraint callbacks; the objective and constraint gradient routines;
// and the caller's data pointer, passed to every callback.
Summary solve(int nparam, int nf, int nfsr, int nineqn, int nineq, int neqn, int neq, int ncsrl,
              int ncsrn, const int* meshPoints, int mode, int iprint, int miter, int* inform,
              double bigbnd, double eps, double epseqn, double udelta, const double* bl,
              const double* bu, double* x, double* f, double* g, double* lambda,
              FunctionCallback objective, FunctionCallback constraints,
              GradientCallback objectiveGradient, GradientCallback constraintGradient,
              void* userData);

// Console texts of the run.
inline constexpr const char* kDescentDirectionFailureMessage =
    "\nError: Failure in constructing d0 !!\n\n";
inline constexpr const char* kInteriorDirectionFailureMessage =
    "\nError: Failure in constructing d1 !!\n\n";
inline constexpr const char* kLargeKktWarning = "Warning: Norm of Kuhn-Tucker vector is large !!\n";
// A normal end whose Kuhn–Tucker vector is longer than this gets the warning.
constexpr double kLargeKktNorm = 0.1;

}  // namespace planwright::fsqp
