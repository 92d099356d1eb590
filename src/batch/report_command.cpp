/*
 * Loads a design and prints its objectives, violations and constraints in that order; a design
 * that loads as null ends it before anything is reported.
 */
#include "batch/report_command.h"

#include <cstdio>

#include "batch/batch_design.h"
#include "batch/exit_status.h"

namespace planwright::batch {

int runReport(const CommandLine& line) {
  const std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  building->reportObjectives();
  building->reportViolations();
  building->listConstraints();
  std::fflush(stdout);
  return kExitOk;
}

}  // namespace planwright::batch
