// The four console reports of a design. Each writes to standard output and
// changes nothing.
#include <cstdio>

#include "model/building.h"

namespace planwright {

namespace {
// Written with fputs, so a percent sign in the description is not taken as a format. No line break
// is added: the description must bring its own.
void printDescription(const Constraint& c) {
  std::fputs(c.description().c_str(), stdout);
}
}  // namespace

// The total is the same weighted sum as weightedObjective(), gathered in the loop so that each
// active objective is evaluated once and the printed values are those that were added.
void Building::reportObjectives() const {
  std::printf("\nObjective Report");
  std::printf("\n----------------\n");
  double total = 0.0;
  for (int k = 0; k < activeObjectiveCount; ++k) {
    const Objective& o = *activeObjectives[k];
    const double value = o.evaluate();
    std::printf("%s%s%s%f%s%f%s", "\t", o.name, "\n\tvalue: ", value, "\t weight: ", o.weight,
                "\n");
    total += value * o.weight;
  }
  std::printf("%s%f%s", "\n\n\tOverall Design Objective: ", total, "\n");
}

void Building::reportViolations() const {
  std::printf("\n\nConstraint Violation Report:\n---------------------------\n");
  int count = 0;
  forEachConstraint([&](const Constraint& c) {
    // Counting happens in the same branch as printing, so the closing number always matches the
    // constraints listed above it.
    if (isViolated(c)) {
      printDescription(c);
      ++count;
    }
  });
  std::printf("%s%i%s", "\n\t", count, " constraints violated.\n");
}

void Building::listConstraints() const {
  std::printf("\n\nConstraint List:\n---------------\n");
  int count = 0;
  forEachConstraint([&](const Constraint& c) {
    printDescription(c);
    ++count;
  });
  std::printf("%s%i%s", "\n\t", count, " constraints.\n");
}

// Walks all constraints and keeps those that name u; the count covers these alone, not the whole
// design.
void Building::listConstraintsOf(const Unit* u) const {
  std::printf("\n\nConstraint List:\n---------------\n");
  int count = 0;
  forEachConstraint([&](const Constraint& c) {
    if (c.names(u)) {
      printDescription(c);
      ++count;
    }
  });
  std::printf("%s%i%s", "\n\t", count, " constraints.\n");
}

}  // namespace planwright
