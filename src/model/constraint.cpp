/*
 * Stores what identifies a constraint and words the sentence shared by descriptions of pairs.
 */
#include "model/constraint.h"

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

// Reads both units' names, so it must not be called on a constraint built with null units, such as
// the factory's probe.
std::string Constraint::pairDescription(const char* middle) const {
  return std::string("\n") + unitA->name + middle + unitB->name + ".\n";
}

}  // namespace planwright
