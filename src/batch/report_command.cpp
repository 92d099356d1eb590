#include "batch/report_command.h"

#include <cstdio>

#include "batch/exit_status.h"
#include "model/building_setup.h"
#include "model/design_file.h"

namespace planwright::batch {

int runReport(const CommandLine& line) {
  std::unique_ptr<Building> building = makeStartupBuilding();
  if (!loadDesign(line.design.c_str(), *building)) {
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot load design \"%s\"\n", line.design.c_str());
    return kExitBadInput;
  }
  for (int position : line.objectives) {
    Objective* o = building->objectives[position].get();
    building->deactivateObjective(o);
    building->activateObjective(o);
  }
  building->reportObjectives();
  building->reportViolations();
  building->listConstraints();
  std::fflush(stdout);
  return kExitOk;
}

}  // namespace planwright::batch
