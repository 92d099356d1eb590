// Argument checks of a run; see input_checks.h.
#include "fsqp/input_checks.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace planwright::fsqp {

namespace {
constexpr int kLowestPrintLevel = 0;
constexpr int kHighestPrintLevel = 3;
}  // namespace

// Text beyond 255 characters is cut off by vsnprintf, while the prefix and the newline are joined
// on outside the buffer, so even a shortened message stays one complete line.
std::string checkMessage(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return std::string("Error: ") + line + "\n";
}

// Checking runs to the end instead of stopping at the first failure, so one run can report several
// inconsistencies. Later checks therefore guard themselves against values that earlier ones have
// already rejected.
std::vector<std::string> inputCheckMessages(const Problem& p, const Options& o, const double* x) {
  std::vector<std::string> m;
  if (p.variables < 1) m.push_back(checkMessage("nparam = %d must be positive.", p.variables));
  if (p.counts.nonlinearInequalities < 0 || p.counts.nonlinearInequalities > p.counts.inequalities)
    m.push_back(checkMessage("nineqn = %d must lie in 0..nineq = %d.",
                             p.counts.nonlinearInequalities, p.counts.inequalities));
  if (p.counts.nonlinearEqualities < 0 || p.counts.nonlinearEqualities > p.counts.equalities)
    m.push_back(checkMessage("neqn = %d must lie in 0..neq = %d.", p.counts.nonlinearEqualities,
                             p.counts.equalities));
  // With nparam below 1 already reported, comparing against it would only add a second message for
  // the same mistake.
  if (p.variables >= 1 && p.counts.linearEqualities() > p.variables)
    m.push_back(checkMessage("%d linear equalities exceed nparam = %d.",
                             p.counts.linearEqualities(), p.variables));
  if (o.printLevel < kLowestPrintLevel || o.printLevel > kHighestPrintLevel)
    m.push_back(checkMessage("iprint = %d must lie in %d..%d.", o.printLevel, kLowestPrintLevel,
                             kHighestPrintLevel));
  if (o.maxIterations < 0)
    m.push_back(checkMessage("miter = %d must not be negative.", o.maxIterations));
  // Written as a negated comparison so that NaN fails too: NaN > 0.0 is false, and a plain test
  // for <= 0.0 would let it through.
  if (!(o.infiniteBound > 0.0))
    m.push_back(checkMessage("bigbnd = %g must be positive.", o.infiniteBound));
  if (!(o.directionTolerance > 0.0))
    m.push_back(checkMessage("eps = %g must be positive.", o.directionTolerance));
  // Checked only with nonlinear equalities present, so a run without them may leave the tolerance
  // at zero.
  if (p.counts.nonlinearEqualities > 0 && !(o.equalityTolerance > 0.0))
    m.push_back(checkMessage("epseqn = %g must be positive.", o.equalityTolerance));
  if (!(o.minimumDifferenceStep >= 0.0))
    m.push_back(checkMessage("udelta = %g must not be negative.", o.minimumDifferenceStep));

  const bool hasConstraints = p.counts.total() > 0;
  if (!p.lower || !p.upper || !x) m.push_back(checkMessage("a bound or the x array is missing."));
  if (!p.objective || !p.objectiveGradient ||
      (hasConstraints && (!p.constraints || !p.constraintGradient)))
    m.push_back(checkMessage("a function or gradient routine is missing."));
  if (p.lower && p.upper && x) {
    for (int i = 0; i < p.variables; ++i) {
      // Equal bounds pass and fix the variable: bl = bu = 2 is accepted, bl = 3 with bu = 2 is
      // not.
      if (p.lower[i] > p.upper[i])
        m.push_back(checkMessage("bl[%d] = %g exceeds bu[%d] = %g.", i, p.lower[i], i, p.upper[i]));
      if (!std::isfinite(x[i])) m.push_back(checkMessage("x[%d] is not finite.", i));
    }
  }
  return m;
}

Summary inconsistentInput(const std::vector<std::string>& messages, int printLevel) {
  Summary summary;
  summary.status = Status::InconsistentInput;
  for (const std::string& m : messages) summary.message += m;
  summary.message += kInconsistentInputMessage;
  // Any nonzero level prints, including one outside 0..3 such as -1, so a rejected print level is
  // itself reported on the console.
  if (printLevel != 0) {
    std::fputs("\n", stdout);
    std::fputs(summary.message.c_str(), stdout);
    std::fflush(stdout);
  }
  return summary;
}

}  // namespace planwright::fsqp
