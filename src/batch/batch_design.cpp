/*
 * Builds a startup building, loads a design file into it and switches on the requested objectives,
 * so that batch commands work on the same kind of building whether the file came from the user or
 * from an earlier save. Both loaders print the load report to standard output before testing for
 * failure, and hand ownership to the caller or return null.
 */
#include "batch/batch_design.h"

#include <cstdio>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace planwright::batch {

namespace {

// As the menus do: each objective active once, whatever the list repeats.
void activateObjectives(Building& b, const std::vector<int>& positions) {
  for (int position : positions) {
    // Positions index the catalogue unchecked, so the caller must pass numbers already validated,
    // as parseObjectiveList does.
    Objective* o = b.objectives[position].get();
    b.deactivateObjective(o);
    b.activateObjective(o);
  }
}

}  // namespace

std::unique_ptr<Building> loadBatchDesign(const CommandLine& line) {
  std::unique_ptr<Building> building = makeStartupBuilding();
  const LoadResult loaded = loadDesign(line.design.c_str(), *building);
  std::fputs(loadReportText(line.design.c_str(), loaded).c_str(), stdout);
  if (!loaded.loaded()) {
    // Flushed first so that the load report comes before the error line when both streams share a
    // terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot load design \"%s\"\n", line.design.c_str());
    return nullptr;
  }
  activateObjectives(*building, line.objectives);
  return building;
}

std::unique_ptr<Building> readBackDesign(const std::string& file,
                                         const std::vector<int>& objectives) {
  std::unique_ptr<Building> building = makeStartupBuilding();
  const LoadResult loaded = loadDesign(file.c_str(), *building);
  std::fputs(loadReportText(file.c_str(), loaded, LoadNotice::LeaveOut).c_str(), stdout);
  if (!loaded.loaded()) return nullptr;
  activateObjectives(*building, objectives);
  return building;
}

int violatedCount(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

}  // namespace planwright::batch
