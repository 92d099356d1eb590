// The run contract's positional argument list, unpacked into a Problem and
// Options for solve(); see fsqp.h.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fsqp/fsqp.h"
#include "fsqp/input_checks.h"

namespace planwright::fsqp {

namespace {

// mode = 100·C + 10·B + A: A = 1 minimises |f|, B = 1 searches nonmonotonely,
// C = 1 or 2 chooses the check order. The eight accepted modes; nothing for
// any other value.
std::optional<Options> optionsOfMode(int mode) {
  // Worked through: 211 gives ones 1, tens 1 and hundreds 2, so |f|, the nonmonotone search and
  // ObjectiveFirst.
  const int ones = mode % 10;
  const int tens = (mode / 10) % 10;
  const int hundreds = mode / 100;
  // The hundreds are not reduced modulo 10, so 1100 gives 11 and is refused rather than read as
  // 100; 120 is refused for its tens digit 2, and 11 because its hundreds are 0.
  if (mode < 0 || ones > 1 || tens > 1 || hundreds < 1 || hundreds > 2) return std::nullopt;
  Options options;
  options.minimizeAbsoluteObjective = ones == 1;
  options.nonmonotoneSearch = tens == 1;
  options.checkOrder = hundreds == 1 ? CheckOrder::ConstraintsFirst : CheckOrder::ObjectiveFirst;
  return options;
}

// Checks of what only the positional list has: the counts it fixes, the mode
// and the output arrays.
std::vector<std::string> contractCheckMessages(int nf, int nfsr, int ncsrl, int ncsrn, int mode,
                                               bool hasConstraints, const double* f,
                                               const double* g, const double* lambda) {
  // Each check adds its own message instead of returning at the first, so a caller sees all the
  // mistakes in one go; an empty list means the contract holds.
  std::vector<std::string> m;
  if (nf != 1) m.push_back(checkMessage("nf = %d: exactly one objective is supported.", nf));
  if (nfsr != 0 || ncsrl != 0 || ncsrn != 0)
    m.push_back(
        checkMessage("nfsr, ncsrl, ncsrn = %d, %d, %d: sequentially related sets are "
                     "not supported.",
                     nfsr, ncsrl, ncsrn));
  if (!optionsOfMode(mode))
    m.push_back(
        checkMessage("mode = %d is not one of 100, 101, 110, 111, 200, 201, 210, 211.", mode));
  // g may be null when the problem has no constraints, while f and lambda are required in every
  // case.
  if (!f || !lambda || (hasConstraints && !g))
    m.push_back(checkMessage("an f, g or lambda array is missing."));
  return m;
}

}  // namespace

Summary solve(int nparam, int nf, int nfsr, int nineqn, int nineq, int neqn, int neq, int ncsrl,
              int ncsrn, const int* /*meshPoints*/, int mode, int iprint, int miter, int* inform,
              double bigbnd, double eps, double epseqn, double udelta, const double* bl,
              const double* bu, double* x, double* f, double* g, double* lambda,
              FunctionCallback objective, FunctionCallback constraints,
              GradientCallback objectiveGradient, GradientCallback constraintGradient,
              void* userData) {
  Problem problem;
  problem.variables = nparam;
  problem.counts.nonlinearInequalities = nineqn;
  problem.counts.inequalities = nineq;
  problem.counts.nonlinearEqualities = neqn;
  problem.counts.equalities = neq;
  problem.lower = bl;
  problem.upper = bu;
  problem.objective = objective;
  problem.constraints = constraints;
  problem.objectiveGradient = objectiveGradient;
  problem.constraintGradient = constraintGradient;
  problem.userData = userData;

  // A refused mode falls back to the defaults only so that the input checks below can still run;
  // its message is already certain, so no run starts with them.
  Options options = optionsOfMode(mode).value_or(Options{});
  options.printLevel = iprint;
  options.maxIterations = miter;
  options.infiniteBound = bigbnd;
  options.directionTolerance = eps;
  options.equalityTolerance = epseqn;
  options.minimumDifferenceStep = udelta;

  // Both sets of checks run before anything is solved, and their messages are joined with the
  // contract's first.
  std::vector<std::string> messages =
      contractCheckMessages(nf, nfsr, ncsrl, ncsrn, mode, problem.counts.total() > 0, f, g, lambda);
  const std::vector<std::string> more = inputCheckMessages(problem, options, x);
  messages.insert(messages.end(), more.begin(), more.end());
  // One message is enough to skip the run: x then goes only to the checks, and the summary is
  // built from the messages.
  const Summary summary =
      messages.empty() ? solve(problem, options, x) : inconsistentInput(messages, iprint);
  // Written before the early return, so that a refused call also reports its code; a null inform
  // is skipped.
  if (inform) *inform = summary.inform();
  // The output arrays must stay untouched here, since a missing f, g or lambda is one of the
  // reasons for arriving with this status.
  if (summary.status == Status::InconsistentInput) return summary;
  *f = summary.objective;
  // The lengths come from the summary's vectors, not from the caller: g and lambda need room for
  // every entry of constraintValues and multipliers.
  std::copy(summary.constraintValues.begin(), summary.constraintValues.end(), g);
  std::copy(summary.multipliers.begin(), summary.multipliers.end(), lambda);
  return summary;
}

}  // namespace planwright::fsqp
