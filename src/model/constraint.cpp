#include "model/constraint.h"

#include <cstdio>

#include "model/unit.h"

namespace planwright {

Constraint::Constraint(int codeValue, int inequalityFlag, int nonlinearFlag, Unit* a, Unit* b,
                       double parameter)
    : inequality(inequalityFlag),
      nonlinear(nonlinearFlag),
      code(codeValue),
      unitA(a),
      unitB(b),
      value(parameter) {}

void Constraint::printPair(const char* middle) const {
  std::printf("\n%s%s%s.\n", unitA->name, middle, unitB->name);
}

}  // namespace planwright
