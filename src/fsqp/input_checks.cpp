// Argument checks of a run; see input_checks.h.
#include "fsqp/input_checks.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace planwright::fsqp {

namespace {
constexpr int kLowestPrintLevel = 0;
constexpr int kHighestPrintLevel = 3;

std::string formatted(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return std::string("Error: ") + line + "\n";
}
}  // namespace

std::optional<RunMode> decodeMode(int mode) {
  const int ones = mode % 10;
  const int tens = (mode / 10) % 10;
  const int hundreds = mode / 100;
  if (mode < 0 || ones > 1 || tens > 1 || hundreds < 1 || hundreds > 2) return std::nullopt;
  RunMode decoded;
  decoded.absoluteObjective = ones == 1;
  decoded.nonmonotone = tens == 1;
  decoded.order = hundreds == 1 ? CheckOrder::ConstraintsFirst : CheckOrder::ObjectiveFirst;
  return decoded;
}

std::vector<std::string> inputCheckMessages(const RunArguments& a) {
  std::vector<std::string> m;
  if (a.nparam < 1) m.push_back(formatted("nparam = %d must be positive.", a.nparam));
  if (a.nf != 1) m.push_back(formatted("nf = %d: exactly one objective is supported.", a.nf));
  if (a.nfsr != 0 || a.ncsrl != 0 || a.ncsrn != 0)
    m.push_back(
        formatted("nfsr, ncsrl, ncsrn = %d, %d, %d: sequentially related sets are "
                  "not supported.",
                  a.nfsr, a.ncsrl, a.ncsrn));
  if (a.nineqn < 0 || a.nineqn > a.nineq)
    m.push_back(formatted("nineqn = %d must lie in 0..nineq = %d.", a.nineqn, a.nineq));
  if (a.neqn < 0 || a.neqn > a.neq)
    m.push_back(formatted("neqn = %d must lie in 0..neq = %d.", a.neqn, a.neq));
  if (a.nparam >= 1 && a.neq - a.neqn > a.nparam)
    m.push_back(formatted("%d linear equalities exceed nparam = %d.", a.neq - a.neqn, a.nparam));
  if (!decodeMode(a.mode))
    m.push_back(
        formatted("mode = %d is not one of 100, 101, 110, 111, 200, 201, 210, 211.", a.mode));
  if (a.iprint < kLowestPrintLevel || a.iprint > kHighestPrintLevel)
    m.push_back(formatted("iprint = %d must lie in %d..%d.", a.iprint, kLowestPrintLevel,
                          kHighestPrintLevel));
  if (a.miter < 0) m.push_back(formatted("miter = %d must not be negative.", a.miter));
  if (!(a.bigbnd > 0.0)) m.push_back(formatted("bigbnd = %g must be positive.", a.bigbnd));
  if (!(a.eps > 0.0)) m.push_back(formatted("eps = %g must be positive.", a.eps));
  if (a.neqn > 0 && !(a.epseqn > 0.0))
    m.push_back(formatted("epseqn = %g must be positive.", a.epseqn));
  if (!(a.udelta >= 0.0)) m.push_back(formatted("udelta = %g must not be negative.", a.udelta));

  const bool hasConstraints = a.nineq + a.neq > 0;
  if (!a.bl || !a.bu || !a.x || !a.f || !a.lambda || (hasConstraints && !a.g))
    m.push_back(formatted("a bound, x, f, g or lambda array is missing."));
  if (!a.objective || !a.objectiveGradient ||
      (hasConstraints && (!a.constraints || !a.constraintGradient)))
    m.push_back(formatted("a function or gradient routine is missing."));
  if (a.bl && a.bu && a.x) {
    for (int i = 0; i < a.nparam; ++i) {
      if (a.bl[i] > a.bu[i])
        m.push_back(formatted("bl[%d] = %g exceeds bu[%d] = %g.", i, a.bl[i], i, a.bu[i]));
      if (!std::isfinite(a.x[i])) m.push_back(formatted("x[%d] is not finite.", i));
    }
  }
  return m;
}

}  // namespace planwright::fsqp
