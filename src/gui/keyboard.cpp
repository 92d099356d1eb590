#include "gui/keyboard.h"

#include <cstdio>

#include "gui/console_dialogs.h"
#include "gui/export_dialog.h"
#include "model/design_file.h"

namespace planwright::gui {
namespace {

constexpr const char* kHelpText[] = {
    "\n\n LIST OF COMMANDS",
    "\n ----------------",
    "\n",
    "\n 0-9 : Select appropriate Unit number",
    "\n <-> : Select next/previous Unit",
    "\n  ,  : Resize boundary around internal Units",
    "\n  ;  : Recenter building",
    "\n  a  : Toggle AutoPerturb mode on/off",
    "\n  A  : Toggle automatic strategic exploration (on/off)",
    "\n  b  : Change floorplan display mode (2D/3D/show halls)",
    "\n  c  : Reset all accessway sizes to zero and toggle display",
    "\n  d  : Delete Unit",
    "\n  E  : Export drawing (.svg, .png, .pdf or .dxf)",
    "\n  f  : Change floorplan background color (white/black)",
    "\n  g  : Run GA topology algorithm (hard-coded for a specific example)",
    "\n  h  : Switch connectivity/accessway display mode (lines/Units)",
    "\n  i  : Toggle AutoMaxiter mode on/off",
    "\n  k  : Setup and run tunneling algorithm",
    "\n  l  : Load design",
    "\n  L  : Change lighting rendering method",
    "\n  m  : Set maximum iterations for each optimization run",
    "\n  n  : Toggle name display (off/name/name+number)",
    "\n  o  : Optimize layout for one set of iterations",
    "\n  O  : Optimize layout, reformulate and reoptimize until solved",
    "\n  p  : Plan view",
    "\n  r  : Turn rotate mode on (use left/right mouse buttons)",
    "\n  s  : Save current design",
    "\n  t  : Toggle AutoTunneling mode on/off",
    "\n  u  : Add Unit",
    "\n  v  : Report constraint violations",
    "\n  x  : Exit the program",
    "\n  z  : Turn zoom and pan mode on (use left/right mouse buttons)",
    "\n  <space> : Toggle Unit groups\n\n",
};

void toggle(bool& flag, const char* onMessage, const char* offMessage) {
  flag = !flag;
  std::printf("%s", flag ? onMessage : offMessage);
}

void selectUnit(FrontEnd& ui, int unit) {
  clearSelection(ui);
  if (unit >= 0 && unit < ui.building().unitCount) ui.selectedUnit = unit;
}

void selectNext(FrontEnd& ui, int step) {
  const int count = ui.building().unitCount;
  int s = ui.selectedUnit + step;
  clearSelection(ui);
  if (step > 0) {
    if (s < 0 || s >= count) s = 0;
  } else {
    if (s < 0 || s >= count) s = count - 1;
  }
  ui.selectedUnit = s;
}

void toggleNavigation(FrontEnd& ui) {
  if (hasSelection(ui)) {
    ui.groupMode = !ui.groupMode;
  } else if (ui.navigationMode == ZoomPan) {
    clearSelection(ui);
    ui.navigationMode = Rotate;
  } else if (ui.navigationMode == Rotate) {
    clearSelection(ui);
    ui.navigationMode = ZoomPan;
  }
}

void addDefaultUnit(FrontEnd& ui) {
  Building& b = ui.building();
  if (!roomForUnit(b)) return;
  clearSelection(ui);
  ui.detachMenu();
  ui.selectedUnit = b.addUnit();
  if (!b.applyRoomDefaults(b.units[ui.selectedUnit].get())) {
    std::printf("\n\nERROR: The constraint tables are full; the new unit lacks some defaults.");
  }
  ui.rebuildMenus();
  std::printf("\n\nNew default Unit added.");
}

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
  if (ui.selectedUnit < 1 || !ui.building().deleteUnit(ui.selectedUnit)) return;
  ui.rebuildMenus();
  clearSelection(ui);
  std::printf("\n\nUnit deleted.");
}

void loadExampleDesign(FrontEnd& ui) {
  if (!loadExample(ui, kExampleDesignFile)) return;
  Building& b = ui.building();
  for (int i = 0; i < 2 && i < b.objectiveCount; ++i) {
    b.deactivateObjective(b.objectives[i].get());
    b.activateObjective(b.objectives[i].get());
  }
  std::printf("\n\nPress 'o' to optimize.\nPress 'h' to view connections.");
}

void runTopologySearch(FrontEnd& ui) {
  std::printf("Plexoria\n\n");
  if (ui.hooks.runTopologySearch) ui.hooks.runTopologySearch();
  ui.optimizer.optimizationMode = kIdle;
  clearSelection(ui);
  ui.rebuildMenus();
}

void optimize(FrontEnd& ui, bool reformulate) {
  Building& b = ui.building();
  if (!saveDesign(kInitialLayoutFile, b)) {
    std::printf("%s%s%s", "\n\nERROR: Could not write ", kInitialLayoutFile,
                "; the design is optimized without that copy.");
  }
  b.resizeBoundary(reformulate ? kKeyBoundaryMargin : 0.0);
  OptimizerState& s = ui.optimizer;
  s.reformulate = reformulate;
  if (s.optimizationMode == kIdle) {
    s.optimizationMode = kOptimizing;
    std::printf("%s%i",
                reformulate ? "\n\nOptimize with continuous reformulation: Maxiterations = "
                            : "\n\nOptimize: Maxiterations = ",
                s.maxIterations);
  } else {
    s.optimizationMode = kIdle;
    std::printf("\n\nOptimization Off.");
  }
}

void toggleLighting(FrontEnd& ui) {
  ui.lightingOn = !ui.lightingOn;
  if (ui.hooks.setLighting) ui.hooks.setLighting(ui.lightingOn);
}

}  // namespace

bool roomForUnit(const Building& b) {
  if (b.unitCount < kMaxUnits) return true;
  std::printf("\n\nThe building already holds %d units, its limit; no unit was added.", kMaxUnits);
  return false;
}

void printHelp() {
  std::string text;
  for (const char* line : kHelpText) text += line;
  std::printf("%s", text.c_str());
}

void keyPressed(FrontEnd& ui, unsigned char key) {
  OptimizerState& s = ui.optimizer;
  Building& b = ui.building();
  if (key >= '0' && key <= '9') {
    selectUnit(ui, key - '0');
    ui.postRedisplay();
    return;
  }
  switch (key) {
    case ' ':
      toggleNavigation(ui);
      break;
    case '>':
      selectNext(ui, 1);
      break;
    case '<':
      selectNext(ui, -1);
      break;
    case ',':
      std::printf("\n\nBuilding boundary resized.");
      b.resizeBoundary(kKeyBoundaryMargin);
      break;
    case ';':
      std::printf("\n\nBuilding recentered.");
      b.recenter();
      break;
    case '.':
      ui.rebuildMenus();
      break;
    case 'a':
      toggle(s.autoPerturb, "\n\nAutoPerturb Mode On.", "\n\nAutoPerturb Mode Off.");
      break;
    case 'A':
      toggle(s.strategicExploration, "\n\nAutomatic Strategic Exploration Mode On.",
             "\n\nAutomatic Strategic Exploration Mode Off.");
      break;
    case 'b':
      ui.whiteBackground = !ui.whiteBackground;
      break;
    case 'c':
      reduceAccessways(ui);
      break;
    case 'd':
      deleteSelectedUnit(ui);
      break;
    case 'e':
      loadExampleDesign(ui);
      break;
    case 'E':
      exportDrawingDialog(ui);
      break;
    case 'f':
      ui.floorplanMode = ui.floorplanMode >= kMaxFloorplanMode ? 0 : ui.floorplanMode + 1;
      break;
    case 'g':
      runTopologySearch(ui);
      break;
    case 'h':
      ui.hallDisplayMode = ui.hallDisplayMode >= kMaxHallDisplayMode ? 0 : ui.hallDisplayMode + 1;
      std::printf("\n\nToggle hallway display mode.");
      break;
    case 'i':
      toggle(s.autoMaxIterations, "\n\nAutoMaxiterations Mode On.",
             "\n\nAutoMaxiterations Mode Off.");
      break;
    case 'k':
      s.optimizationMode = kTunnelingSetUp;
      std::printf("\n\nPerform tunneling operation.");
      break;
    case 'l':
      loadDialog(ui);
      break;
    case 'L':
      toggleLighting(ui);
      break;
    case 'm':
      iterationBoundDialog(ui);
      break;
    case 'n':
      ui.nameMode = ui.nameMode >= kMaxNameMode ? 0 : ui.nameMode + 1;
      break;
    case 'o':
      optimize(ui, false);
      break;
    case 'O':
      optimize(ui, true);
      break;
    case 'p':
      std::printf("\n\nPlan view.");
      planView(ui);
      break;
    case 'r':
      clearSelection(ui);
      ui.navigationMode = Rotate;
      std::printf("\n\nRotate Mode On.");
      break;
    case 's':
      saveDialog(ui);
      break;
    case 't':
      toggle(s.tunnelingMode, "\n\nTunneling Mode On.", "\n\nTunneling Mode Off.");
      break;
    case 'u':
      addDefaultUnit(ui);
      break;
    case 'v':
      b.reportViolations();
      break;
    case 'x':
      std::printf("%s", kClosingBanner);
      std::fflush(stdout);
      ui.exitProgram(0);
      return;
    case 'z':
      clearSelection(ui);
      ui.navigationMode = ZoomPan;
      std::printf("\n\nZoom/Pan Mode On.");
      break;
    default:
      printHelp();
      break;
  }
  ui.postRedisplay();
}

}  // namespace planwright::gui
