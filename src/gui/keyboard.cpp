/*
 * Maps single keys to actions on the front end through one table, kKeys. keyPressed looks the key
 * up, refuses it while long work is busy unless its entry allows that, and runs the action between
 * beginChange, if the entry names a change, and endChange. The keys o, O and k start work by
 * setting a mode in ui.optimizer, which the idle pass then acts on. Adding or deleting a unit also
 * rebuilds the menus. The help text comes from the same table, so a new entry with a help line
 * shows up there by itself.
 */
#include "gui/keyboard.h"

#include <cstdio>
#include <string>

#include "gui/best_optimum.h"
#include "gui/camera.h"
#include "gui/console_dialogs.h"
#include "gui/design_changes.h"
#include "gui/export_dialog.h"
#include "gui/long_work.h"
#include "gui/work_kept.h"
#include "model/design_file.h"
#include "optimizer/strategies.h"

namespace planwright::gui {
namespace {

void toggle(bool& flag, const char* onMessage, const char* offMessage) {
  flag = !flag;
  std::printf("%s", flag ? onMessage : offMessage);
}

// Drops the old selection even when the number names no unit. With 5 units, numbered 0 to 4, key 7
// only clears the selection.
void selectUnit(FrontEnd& ui, int unit) {
  clearSelection(ui);
  if (unit >= 0 && unit < ui.building().unitCount) ui.selectedUnit = unit;
}

// Steps through the units and wraps at both ends. With 4 units, a step of 1 from unit 3 gives 4,
// which becomes 0; a step of -1 from unit 0 gives -1, which becomes 3.
void selectNext(FrontEnd& ui, int step) {
  const int count = ui.building().unitCount;
  // Read before clearSelection, which may change selectedUnit.
  int s = ui.selectedUnit + step;
  clearSelection(ui);
  if (step > 0) {
    if (s < 0 || s >= count) s = 0;
  } else {
    if (s < 0 || s >= count) s = count - 1;
  }
  ui.selectedUnit = s;
}

// The space key has two meanings: with a selection it flips group mode, without one it switches
// between zoom/pan and rotate. A navigation mode other than these two is left as it is.
void toggleNavigation(FrontEnd& ui) {
  if (hasSelection(ui)) {
    ui.groupMode = !ui.groupMode;
  } else if (ui.navigationMode == NavigationMode::ZoomPan) {
    clearSelection(ui);
    ui.navigationMode = NavigationMode::Rotate;
  } else if (ui.navigationMode == NavigationMode::Rotate) {
    clearSelection(ui);
    ui.navigationMode = NavigationMode::ZoomPan;
  }
}

void addDefaultUnit(FrontEnd& ui) {
  Building& b = ui.building();
  // Comes before anything is changed, so a full building keeps its selection and menus;
  // roomForUnit prints the refusal itself.
  if (!roomForUnit(b)) return;
  clearSelection(ui);
  ui.detachMenu();
  ui.selectedUnit = b.addUnit();
  // The unit stays in the building even if its defaults do not all fit; the user is only told.
  if (!b.applyRoomDefaults(b.units[ui.selectedUnit].get())) {
    std::printf("\n\nERROR: The constraint tables are full; the new unit lacks some defaults.");
  }
  ui.rebuildMenus();
  std::printf("\n\nNew default Unit added.");
}

// Key c works in two steps. From mode 0 the first press only moves to mode 1, a change of display;
// the second finds mode 1, goes back to 0 and places the accessways again.
void reduceAccessways(FrontEnd& ui) {
  if (ui.accesswayMode == 1) {
    std::printf("\n\nReduce all accessways to zero size.");
    ui.detachMenu();
    ui.accesswayMode = 0;
    ui.building().placeAccessways();
    ui.rebuildMenus();
  } else {
    ui.accesswayMode += 1;
    std::printf("\n\nToggle accessway display mode.");
  }
}

void deleteSelectedUnit(FrontEnd& ui) {
  // Unit 0 cannot be deleted with this key: the test for numbers below 1 comes first, so
  // deleteUnit is not even called for it. The menus and the selection change only after a deletion
  // that succeeded.
  if (ui.selectedUnit < 1 || !ui.building().deleteUnit(ui.selectedUnit)) return;
  ui.rebuildMenus();
  // The old number no longer stands for the unit the user had picked.
  clearSelection(ui);
  std::printf("\n\nUnit deleted.");
}

void loadExampleDesign(FrontEnd& ui) {
  // A failed load ends here, before the objectives are touched or the design is marked as saved.
  if (!loadExample(ui, kExampleDesignFile)) return;
  Building& b = ui.building();
  // Switches at most the first two objectives off and on again. The second bound covers smaller
  // designs: with one objective the loop runs once, with none not at all.
  for (int i = 0; i < 2 && i < b.objectiveCount; ++i) {
    b.deactivateObjective(b.objectives[i].get());
    b.activateObjective(b.objectives[i].get());
  }
  markSaved(ui);  // loading the example again gives the same design
  std::printf("\n\nPress 'o' to optimize.\nPress 'h' to view connections.");
}

void runTopologySearch(FrontEnd& ui) {
  std::printf("Plexoria\n\n");
  // The hook is optional; without one the steps below still run, so the optimizer ends up idle
  // either way.
  if (ui.hooks.runTopologySearch) ui.hooks.runTopologySearch();
  ui.optimizer.optimizationMode = OptimizationMode::Idle;
  clearSelection(ui);
  ui.rebuildMenus();
}

// Keys o and O both start and stop. From Idle they set the Optimizing mode, and the idle pass
// makes the runs; from another mode, tunneling included, they go back to Idle.
void optimize(FrontEnd& ui, bool reformulate) {
  Building& b = ui.building();
  // The layout is written out before resizeBoundary changes the building. A failed save is
  // reported but does not hold up the optimization.
  if (const SaveResult saved = saveDesignFile(kInitialLayoutFile, b); !saved.saved()) {
    std::printf("%s%s%s", "\n\nERROR: ", saveFailureText(kInitialLayoutFile, saved).c_str(),
                "; the design is optimized without that copy.");
  }
  // Key O leaves a margin of kBoundaryMargin around the units, key o none.
  b.resizeBoundary(reformulate ? kBoundaryMargin : 0.0);
  OptimizerState& s = ui.optimizer;
  // Read later by idleStep, which uses it to choose between kReformulationRounds and kSingleRound.
  s.reformulate = reformulate;
  if (s.optimizationMode == OptimizationMode::Idle) {
    s.optimizationMode = OptimizationMode::Optimizing;
    std::printf("%s%i",
                reformulate ? "\n\nOptimize with continuous reformulation: Maxiterations = "
                            : "\n\nOptimize: Maxiterations = ",
                s.maxIterations);
  } else {
    s.optimizationMode = OptimizationMode::Idle;
    std::printf("\n\nOptimization Off.");
  }
}

void toggleLighting(FrontEnd& ui) {
  ui.lightingOn = !ui.lightingOn;
  // The flag has already flipped, so the hook receives the new state; with no hook only the flag
  // changes.
  if (ui.hooks.setLighting) ui.hooks.setLighting(ui.lightingOn);
}

// One key: its help line (null when another key's line covers it, or it has
// none), its action, the name an undo gives its change (null when it changes
// no design) and whether it may run while long work handles events.
struct KeyCommand {
  // Compared exactly, so upper and lower case are separate commands: o and O, for instance, are
  // two entries.
  unsigned char key;
  const char* helpLine;
  void (*action)(FrontEnd& ui, unsigned char key);
  const char* change;
  bool whileWorking;
};

void selectDigit(FrontEnd& ui, unsigned char key) {
  // The digit characters follow each other, so '7' - '0' is 7.
  selectUnit(ui, key - '0');
}

// The keys in the order of the help text; a new key is one line here.
const KeyCommand kKeys[] = {
    {'0', "\n 0-9 : Select appropriate Unit number", selectDigit, nullptr, true},
    {'1', nullptr, selectDigit, nullptr, true},
    {'2', nullptr, selectDigit, nullptr, true},
    {'3', nullptr, selectDigit, nullptr, true},
    {'4', nullptr, selectDigit, nullptr, true},
    {'5', nullptr, selectDigit, nullptr, true},
    {'6', nullptr, selectDigit, nullptr, true},
    {'7', nullptr, selectDigit, nullptr, true},
    {'8', nullptr, selectDigit, nullptr, true},
    {'9', nullptr, selectDigit, nullptr, true},
    {'<', "\n <-> : Select next/previous Unit",
     [](FrontEnd& ui, unsigned char) { selectNext(ui, -1); }, nullptr, true},
    {'>', nullptr, [](FrontEnd& ui, unsigned char) { selectNext(ui, 1); }, nullptr, true},
    {',', "\n  ,  : Resize boundary around internal Units",
     [](FrontEnd& ui, unsigned char) {
       std::printf("\n\nBuilding boundary resized.");
       ui.building().resizeBoundary(kBoundaryMargin);
     },
     "boundary resize", false},
    {';', "\n  ;  : Recenter building",
     [](FrontEnd& ui, unsigned char) {
       std::printf("\n\nBuilding recentered.");
       ui.building().recenter();
     },
     "recentring", false},
    {'a', "\n  a  : Toggle AutoPerturb mode on/off",
     [](FrontEnd& ui, unsigned char) {
       toggle(ui.optimizer.autoPerturb, "\n\nAutoPerturb Mode On.", "\n\nAutoPerturb Mode Off.");
     },
     nullptr, false},
    {'A', "\n  A  : Toggle automatic strategic exploration (on/off)",
     [](FrontEnd& ui, unsigned char) {
       toggle(ui.optimizer.strategicExploration, "\n\nAutomatic Strategic Exploration Mode On.",
              "\n\nAutomatic Strategic Exploration Mode Off.");
       // Between passes work.kind stays Exploring as long as work is waiting, which shows that
       // there is an exploration to end. The best optimum is put back first and the kind cleared
       // after it, the same order as in stopWork. The entry names a change, so an undo can take
       // back this return to the best.
       if (!ui.optimizer.strategicExploration && ui.work.kind == WorkKind::Exploring) {
         showBestOptimum(ui);
         ui.work.kind = WorkKind::None;
       }
     },
     "return to the exploration's best", false},
    {'b', "\n  b  : Change floorplan display mode (2D/3D/show halls)",
     [](FrontEnd& ui, unsigned char) { ui.whiteBackground = !ui.whiteBackground; }, nullptr, true},
    {'c', "\n  c  : Reset all accessway sizes to zero and toggle display",
     [](FrontEnd& ui, unsigned char) { reduceAccessways(ui); }, "accessway reduction", false},
    {'d', "\n  d  : Delete Unit", [](FrontEnd& ui, unsigned char) { deleteSelectedUnit(ui); },
     "unit deletion", false},
    {'e', nullptr, [](FrontEnd& ui, unsigned char) { loadExampleDesign(ui); }, "example load",
     false},
    {'f', "\n  f  : Change floorplan background color (white/black)",
     [](FrontEnd& ui, unsigned char) { ui.floorplanMode = next(ui.floorplanMode); }, nullptr, true},
    {'g', "\n  g  : Run GA topology algorithm (hard-coded for a specific example)",
     [](FrontEnd& ui, unsigned char) { runTopologySearch(ui); }, "topology search", false},
    {'h', "\n  h  : Switch connectivity/accessway display mode (lines/Units)",
     [](FrontEnd& ui, unsigned char) {
       ui.hallDisplayMode = next(ui.hallDisplayMode);
       std::printf("\n\nToggle hallway display mode.");
     },
     nullptr, true},
    {'i', "\n  i  : Toggle AutoMaxiter mode on/off",
     [](FrontEnd& ui, unsigned char) {
       toggle(ui.optimizer.autoMaxIterations, "\n\nAutoMaxiterations Mode On.",
              "\n\nAutoMaxiterations Mode Off.");
     },
     nullptr, false},
    {'k', "\n  k  : Setup and run tunneling algorithm",
     [](FrontEnd& ui, unsigned char) {
       // Replaces whatever mode was set, and only sets it: the tunneling steps are made by later
       // idle passes.
       ui.optimizer.optimizationMode = OptimizationMode::TunnelingSetUp;
       std::printf("\n\nPerform tunneling operation.");
     },
     "tunneling", false},
    {'l', "\n  l  : Load design", [](FrontEnd& ui, unsigned char) { loadDialog(ui); },
     "design load", false},
    {'L', "\n  L  : Change lighting rendering method",
     [](FrontEnd& ui, unsigned char) { toggleLighting(ui); }, nullptr, true},
    {'m', "\n  m  : Set maximum iterations for each optimization run",
     [](FrontEnd& ui, unsigned char) { iterationBoundDialog(ui); }, nullptr, false},
    {'n', "\n  n  : Toggle name display (off/name/name+number)",
     [](FrontEnd& ui, unsigned char) { ui.nameMode = next(ui.nameMode); }, nullptr, true},
    {'o', "\n  o  : Optimize layout for one set of iterations",
     [](FrontEnd& ui, unsigned char) { optimize(ui, false); }, "optimization", false},
    {'O', "\n  O  : Optimize layout, reformulate and reoptimize until solved",
     [](FrontEnd& ui, unsigned char) { optimize(ui, true); }, "optimization with reformulation",
     false},
    {'p', "\n  p  : Plan view",
     [](FrontEnd& ui, unsigned char) {
       std::printf("\n\nPlan view.");
       planView(ui);
       // Back in plan view, drags zoom and pan again, as the status line says.
       if (ui.navigationMode == NavigationMode::Rotate) ui.navigationMode = NavigationMode::ZoomPan;
     },
     nullptr, true},
    {'r', "\n  r  : Turn rotate mode on (use left/right mouse buttons)",
     [](FrontEnd& ui, unsigned char) {
       clearSelection(ui);
       ui.navigationMode = NavigationMode::Rotate;
       std::printf("\n\nRotate Mode On.");
     },
     nullptr, true},
    {'s', "\n  s  : Save current design", [](FrontEnd& ui, unsigned char) { saveDialog(ui); },
     nullptr, false},
    {'t', "\n  t  : Toggle AutoTunneling mode on/off",
     [](FrontEnd& ui, unsigned char) {
       toggle(ui.optimizer.tunnelingMode, "\n\nTunneling Mode On.", "\n\nTunneling Mode Off.");
     },
     nullptr, false},
    {'u', "\n  u  : Add Unit", [](FrontEnd& ui, unsigned char) { addDefaultUnit(ui); }, "new unit",
     false},
    {'v', "\n  v  : Report constraint violations",
     [](FrontEnd& ui, unsigned char) { ui.building().reportViolations(); }, nullptr, true},
    {'x', "\n  x  : Exit the program", [](FrontEnd& ui, unsigned char) { quitProgram(ui); },
     nullptr, true},
    {'z', "\n  z  : Turn zoom and pan mode on (use left/right mouse buttons)",
     [](FrontEnd& ui, unsigned char) {
       clearSelection(ui);
       ui.navigationMode = NavigationMode::ZoomPan;
       std::printf("\n\nZoom/Pan Mode On.");
     },
     nullptr, true},
    {' ', "\n  <space> : Toggle Unit groups\n\n",
     [](FrontEnd& ui, unsigned char) { toggleNavigation(ui); }, nullptr, true},
    {'.', nullptr, [](FrontEnd& ui, unsigned char) { ui.rebuildMenus(); }, nullptr, false},
    // Additions to the keys above.
    {kUndoKey, "\n Ctrl+Z : Undo the last change",
     [](FrontEnd& ui, unsigned char) { undoChange(ui); }, nullptr, true},
    {kRedoKey, "\n Ctrl+Y : Redo the change undone last",
     [](FrontEnd& ui, unsigned char) { redoChange(ui); }, nullptr, true},
    {kStopKey, "\n  Esc   : Stop the optimization or the topology search, keeping the best so far",
     [](FrontEnd& ui, unsigned char) { requestStop(ui); }, nullptr, true},
    {'E', "\n  E  : Export a drawing of the plan (.svg, .png, .pdf or .dxf)",
     [](FrontEnd& ui, unsigned char) { exportDrawingDialog(ui); }, nullptr, false},
    {'F', "\n  F  : Fit the plan to the window", [](FrontEnd& ui, unsigned char) { fitView(ui); },
     nullptr, true},
    {'S', "\n  S  : Show or hide the status line",
     [](FrontEnd& ui, unsigned char) { ui.statusLineShown = !ui.statusLineShown; }, nullptr, true},
    {'V', "\n  V  : Show or hide violations: orange outlines, lines joining violating pairs",
     [](FrontEnd& ui, unsigned char) { ui.violationsShown = !ui.violationsShown; }, nullptr, true},
};

// Searches the table from the top and gives null for a key that is not in it. Key H relies on
// this: it has no entry, and keyPressed answers null with the help text.
const KeyCommand* findKey(unsigned char key) {
  for (const KeyCommand& k : kKeys) {
    if (k.key == key) return &k;
  }
  return nullptr;
}

}  // namespace

// Prints only when it refuses, so callers need no message of their own.
bool roomForUnit(const Building& b) {
  if (b.unitCount < kMaxUnits) return true;
  std::printf("\n\nThe building already holds %d units, its limit; no unit was added.", kMaxUnits);
  return false;
}

void printHelp() {
  std::string text = "\n\n LIST OF COMMANDS\n ----------------\n";
  for (const KeyCommand& k : kKeys) {
    // Entries without a line of their own are skipped; keys 1 to 9, for example, are covered by
    // the line of key 0.
    if (k.helpLine != nullptr) text += k.helpLine;
  }
  // The b and f lines above are printed as they have always read; these say
  // what the keys do, and list the keys without a line of their own.
  text +=
      "\n  b  : (in fact) Switch the background black/white"
      "\n  f  : (in fact) Change the floorplan display mode (outlines/floors/walls/boxes)"
      "\n  e  : Load the example design"
      "\n  H  : List the keyboard commands"
      "\n Shift+click, Shift+drag : Select, move (left) or resize by an edge (right) the Unit "
      "under the cursor"
      "\n Arrow keys : Nudge the selected Unit 1 ft (with Shift 0.1 ft); wheel: zoom at the cursor";
  text += "\n\n";
  std::printf("%s", text.c_str());
}

// The tests run in a fixed order: dropped keys first, then unknown keys, then keys barred during
// long work. Only a key that passes them all opens a change and runs its action.
void keyPressed(FrontEnd& ui, unsigned char key) {
  if (ui.droppingKeys) {
    // Counted rather than run, and without a redraw.
    ++ui.droppedKeys;
    return;
  }
  const KeyCommand* command = findKey(key);
  if (command == nullptr) {
    printHelp();
  } else if (ui.work.busy && !command->whileWorking) {
    // Returns before beginChange, so a refused key leaves the change that the running work has
    // open alone.
    std::printf("\n\nBusy: press Esc to stop first.");
    return;
  } else {
    // Has to come before the action, while the design is still as an undo should restore it.
    if (command->change != nullptr) beginChange(ui, command->change);
    command->action(ui, key);
    // After a request to quit, neither endChange nor the redraw below is run.
    if (command->key == 'x') return;
    // Also called for entries whose change is null, so endChange has to cope with no change having
    // been opened by this key.
    endChange(ui);
  }
  ui.postRedisplay();
}

}  // namespace planwright::gui
