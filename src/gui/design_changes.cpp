#include "gui/design_changes.h"

#include <cstdio>

#include "gui/long_work.h"
#include "model/design_snapshot.h"

namespace planwright::gui {
namespace {

// An exploration pass ends with the mode idle while the exploration goes
// on: each pass is a step of its own.
bool changeHasEnded(const FrontEnd& ui) {
  return !ui.leftButtonDown && !ui.rightButtonDown && !ui.work.busy &&
         ui.optimizer.optimizationMode == OptimizationMode::Idle;
}

void stepThroughHistory(FrontEnd& ui, bool back) {
  if (ui.work.busy) {
    requestStop(ui);
    ui.work.afterStop = back ? kUndoKey : kRedoKey;
    return;
  }
  if (workWaiting(ui)) stopWork(ui);
  Building& b = ui.building();
  ui.history.end(takeSnapshot(b));  // a drag or a run still open ends here
  std::optional<UndoStep> step =
      back ? ui.history.undo(takeSnapshot(b)) : ui.history.redo(takeSnapshot(b));
  if (!step) {
    std::printf(back ? "\n\nNothing to undo." : "\n\nNothing to redo.");
    return;
  }
  ui.detachMenu();
  restoreSnapshot(step->design, b);
  if (!hasSelection(ui)) ui.selectedUnit = -1;
  std::printf("%s%s.", back ? "\n\nUndone: " : "\n\nRedone: ", step->what.c_str());
  ui.rebuildMenus();
  ui.postRedisplay();
}

}  // namespace

void beginChange(FrontEnd& ui, const std::string& what) {
  if (ui.history.isOpen()) return;
  ui.history.begin(takeSnapshot(ui.building()), what);
}

void endChange(FrontEnd& ui) {
  if (!ui.history.isOpen() || !changeHasEnded(ui)) return;
  ui.history.end(takeSnapshot(ui.building()));
}

void undoChange(FrontEnd& ui) {
  stepThroughHistory(ui, true);
}

void redoChange(FrontEnd& ui) {
  stepThroughHistory(ui, false);
}

}  // namespace planwright::gui
