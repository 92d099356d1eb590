#include "batch/batch_design.h"

#include <cstdio>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace planwright::batch {

std::unique_ptr<Building> loadBatchDesign(const CommandLine& line) {
  std::unique_ptr<Building> building = makeStartupBuilding();
  if (!loadDesign(line.design.c_str(), *building)) {
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot load design \"%s\"\n", line.design.c_str());
    return nullptr;
  }
  // As the menus do: each objective active once, whatever the list repeats.
  for (int position : line.objectives) {
    Objective* o = building->objectives[position].get();
    building->deactivateObjective(o);
    building->activateObjective(o);
  }
  return building;
}

}  // namespace planwright::batch
