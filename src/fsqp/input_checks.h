// Consistency checks of a run's arguments and the meaning of its mode.
//
// mode = 100·C + 10·B + A:  A = 0 minimises f, A = 1 minimises |f|;
// B = 0 monotone arc search, B = 1 nonmonotone (against the largest of the last
// few objective values); C = 1 or 2 chooses the order in which a trial point
// checks its functions (see CheckOrder).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fsqp/callbacks.h"
#include "fsqp/optimality_model.h"

namespace planwright::fsqp {

struct RunMode {
  bool absoluteObjective = false;
  bool nonmonotone = false;
  CheckOrder order = CheckOrder::ConstraintsFirst;
};

// The eight accepted modes; nothing for any other value.
std::optional<RunMode> decodeMode(int mode);

// The scalar and pointer arguments of a run, as passed.
struct RunArguments {
  int nparam = 0, nf = 0, nfsr = 0, nineqn = 0, nineq = 0, neqn = 0, neq = 0;
  int ncsrl = 0, ncsrn = 0;
  int mode = 0, iprint = 0, miter = 0;
  double bigbnd = 0.0, eps = 0.0, epseqn = 0.0, udelta = 0.0;
  const double* bl = nullptr;
  const double* bu = nullptr;
  const double* x = nullptr;
  const double* f = nullptr;
  const double* g = nullptr;
  const double* lambda = nullptr;
  FunctionCallback objective = nullptr;
  FunctionCallback constraints = nullptr;
  GradientCallback objectiveGradient = nullptr;
  GradientCallback constraintGradient = nullptr;
};

// One console line ("Error: …\n") per failed check; empty when consistent.
std::vector<std::string> inputCheckMessages(const RunArguments& a);

// Printed after the check messages of an inconsistent run.
inline constexpr const char* kInconsistentInputMessage =
    "Error: Input parameters are not consistent.\n";

}  // namespace planwright::fsqp
