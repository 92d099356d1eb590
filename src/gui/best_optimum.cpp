/*
 * Remembers the best feasible local optimum that exploration passes have saved, and finally shows
 * it in the window. noteExplorationPass compares each pass with the record in ui.work.bestOptimum,
 * which holds a file name and an objective, not a design. showBestOptimum consumes that record and
 * loads the file, so the file must still exist by then.
 */
#include "gui/best_optimum.h"

#include <cstdio>

#include "gui/work_kept.h"
#include "model/building_setup.h"
#include "model/design_file.h"

namespace planwright::gui {
namespace {

// Read back as the file holds it: what the window would show.
bool breaksNoConstraint(const std::string& fileName) {
  // A separate building takes the file, so the check leaves the one in the window untouched.
  const auto saved = makeStartupBuilding();
  if (!loadDesign(fileName.c_str(), *saved).loaded()) return false;
  bool feasible = true;
  saved->forEachConstraint(
      [&](const Constraint& c) { feasible = feasible && !saved->isViolated(c); });
  return feasible;
}

}  // namespace

void noteExplorationPass(FrontEnd& ui, const ExplorationResult& pass) {
  if (pass.outcome != ExplorationOutcome::LocalOptimumFound || pass.rounds.saved.empty()) return;
  BestOptimum& best = ui.work.bestOptimum;
  const double objective = pass.rounds.objective;
  // An empty name means no record yet. A tie keeps the earlier file.
  if (objective < 0 || (!best.name.empty() && objective >= best.objective)) return;
  const std::string& name = pass.rounds.saved.back();
  if (!breaksNoConstraint(name)) return;
  best.name = name;
  best.objective = objective;
}

void showBestOptimum(FrontEnd& ui) {
  BestOptimum best = ui.work.bestOptimum;
  // Cleared before loading, so a failed load leaves no old record for the next exploration.
  ui.work.bestOptimum = {};
  if (best.name.empty()) return;
  ui.detachMenu();
  if (loadDesign(best.name.c_str(), ui.building()).loaded()) {
    ui.designName = best.name;
    markSaved(ui);
    if (!hasSelection(ui)) ui.selectedUnit = -1;
    std::printf("\n\nShowing %s, the best feasible optimum the exploration saved (objective %.1f).",
                best.name.c_str(), best.objective);
  } else {
    std::printf("\n\nERROR: Could not read back %s, the best optimum the exploration saved.",
                best.name.c_str());
  }
  ui.rebuildMenus();
  ui.postRedisplay();
}

}  // namespace planwright::gui
