/*
 * Passes the front end's requests on to the window hooks that are set, and holds the small state
 * changes and queries that input and drawing share.
 */
#include "gui/front_end.h"

#include <algorithm>

namespace planwright::gui {

// Takes the snapshot from the parameter: savedDesign is initialized before design_, so building()
// is not usable yet.
FrontEnd::FrontEnd(OptimizerState& optimizerState, Building& design)
    : optimizer(optimizerState), savedDesign(takeSnapshot(design)), design_(design) {}

void FrontEnd::postRedisplay() const {
  if (hooks.postRedisplay) hooks.postRedisplay();
}

void FrontEnd::detachMenu() const {
  if (hooks.detachMenu) hooks.detachMenu();
}

void FrontEnd::rebuildMenus() const {
  if (hooks.rebuildMenus) hooks.rebuildMenus();
}

// Returns when no hook is set, so code after a call can still run.
void FrontEnd::exitProgram(int status) const {
  if (hooks.exitProgram) hooks.exitProgram(status);
}

void FrontEnd::processEvents() const {
  if (hooks.processEvents) hooks.processEvents();
}

void clearSelection(FrontEnd& ui) {
  ui.selectedUnit = -1;
  ui.navigationMode = NavigationMode::None;
}

void planView(FrontEnd& ui) {
  static constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy(std::begin(kIdentity), std::end(kIdentity), ui.viewMatrix);
  // Pending increments go too, or they would be folded into the fresh identity view.
  ui.panX = ui.panY = 0;
  ui.spinX = ui.spinY = ui.spinZ = 0;
  ui.cameraDistance = kStartCameraDistance;
  ui.postRedisplay();
}

CameraView cameraView(const FrontEnd& ui) {
  return {ui.viewMatrix, ui.cameraDistance, ui.windowWidth, ui.windowHeight};
}

bool hasSelection(const FrontEnd& ui) {
  // The upper bound catches an index left from a larger design: 5 with 4 units is no selection.
  return ui.selectedUnit >= 0 && ui.selectedUnit < ui.building().unitCount;
}

}  // namespace planwright::gui

namespace planwright::gui {

const Building& shownBuilding(const FrontEnd& ui) {
  return ui.work.shown != nullptr ? *ui.work.shown : ui.building();
}

}  // namespace planwright::gui
