// What each menu entry does; the tree itself is in menu_tree.cpp.
#include <cstdio>

#include "gui/console_dialogs.h"
#include "gui/design_changes.h"
#include "gui/export_dialog.h"
#include "gui/keyboard.h"
#include "gui/menu_tree.h"
#include "model/constraint.h"
#include "optimizer/strategies.h"
#include "topology/topology_program.h"

namespace planwright::gui {
namespace {

// With 3 units, 0 to 2 pass while -1 and 3 are refused, so b.units is not read out of range.
bool validUnit(const Building& b, int i) {
  return i >= 0 && i < b.unitCount;
}
bool validObjective(const Building& b, int i) {
  return i >= 0 && i < b.objectiveCount;
}

// The search on the design's own rooms; the design is replaced by its best
// plan as key g replaces the example.
void programTopologySearch(FrontEnd& ui) {
  const topology::ProgramResult made = topology::programFromDesign(ui.building());
  if (made.status == topology::ProgramStatus::NoRooms) {
    std::printf("\nThe design has no rooms to search a topology for.\n");
    return;
  }
  if (made.status == topology::ProgramStatus::TooManyRooms) {
    std::printf("\nThe design has %d rooms: the topology search takes at most %d.\n",
                made.roomCount, topology::kMaxProgramRooms);
    return;
  }
  if (ui.hooks.runProgramTopologySearch) ui.hooks.runProgramTopologySearch(made.program);
  // The plan may have been replaced, so a strategy set going on the old one must not carry on with
  // the new.
  ui.optimizer.optimizationMode = OptimizationMode::Idle;
  clearSelection(ui);
  ui.rebuildMenus();
}

// One row for each Add Unit entry. minLength and minWidth are read only when minArea is above 0,
// so a row sets all three or none.
struct MenuRoom {
  AddUnitValue value;
  const char* name;
  int kind;
  bool roomDefaults;
  bool hallDefaults;
  double minArea, minLength, minWidth;  // 0: keep the defaults
};

// Area and sides are separate limits. A Living Room of 11 by 11 has only 121 of the 150 asked for,
// so it must grow beyond its least sides; a Dining Room of 10 by 10 meets its 100 exactly. An Add
// Unit value with no row here adds nothing.
constexpr MenuRoom kMenuRooms[] = {
    {kUnconstrainedUnitValue, "Unit", Plain, false, false, 0, 0, 0},
    {kDefaultRoomValue, "Room", Plain, true, false, 0, 0, 0},
    {kDefaultHallValue, "Hall", Hall, false, true, 0, 0, 0},
    {kDefaultLivingRoomValue, "Living Room", Living, true, false, 150, 11, 11},
    {kDefaultDiningRoomValue, "Dining Room", Living, true, false, 100, 10, 10},
    {kDefaultBedroomValue, "Bedroom", Bedroom, true, false, 120, 9, 9},
    {kDefaultBathroomValue, "Bath", Service, true, false, 40, 5, 5},
    {kDefaultKitchenValue, "Kitchen", Service, true, false, 80, 5, 5},
};

void addMenuUnit(FrontEnd& ui, int value) {
  const MenuRoom* room = nullptr;
  for (const MenuRoom& r : kMenuRooms) {
    if (r.value == value) room = &r;
  }
  Building& b = ui.building();
  // Checked before the menu is detached or the selection cleared, so a refused choice changes
  // nothing here.
  if (room == nullptr || !roomForUnit(b)) return;
  ui.detachMenu();
  clearSelection(ui);
  // Halls are drawn as outlines: they get no walls.
  const int index = room->hallDefaults ? b.addUnit(0.0) : b.addUnit();
  ui.selectedUnit = index;
  Unit* u = b.units[index].get();
  u->setName(room->name);
  u->kind = room->kind;
  // Stays true for a plain Unit, which takes no defaults. No row sets both flags, so the second
  // assignment cannot hide a failure of the first.
  bool complete = true;
  if (room->roomDefaults) complete = b.applyRoomDefaults(u);
  if (room->hallDefaults) complete = b.applyAccesswayDefaults(u);
  // Applied after the defaults so that the row's minima have the last word; a limit on one unit
  // names it at both ends.
  if (room->minArea > 0) {
    b.setConstraintValue(kMinArea, u, u, room->minArea);
    b.setConstraintValue(kMinLength, u, u, room->minLength);
    b.setConstraintValue(kMinWidth, u, u, room->minWidth);
  }
  if (!complete) {
    std::printf("\n\nERROR: The constraint tables are full; the new unit lacks some defaults.");
  }
  ui.rebuildMenus();
}

void deleteWindow(FrontEnd& ui, int side, int unit) {
  Building& b = ui.building();
  if (!validUnit(b, unit)) return;
  Unit* u = b.units[unit].get();
  u->deleteWindow(side);
  // Matched by value because the value holds the side: a unit with windows on two sides keeps the
  // constraint of the other.
  b.removeConstraintWithValue(kShareValidEdge, u, b.boundary(), side);
  // The four window-fit constraint types must be numbered in side order from North: side 2, East,
  // is kNorthWindowFits + 2.
  b.removeConstraintsFrom(kNorthWindowFits + side, u);
  ui.rebuildMenus();
}

void addWindow(FrontEnd& ui, int side, int unit) {
  Building& b = ui.building();
  if (!validUnit(b, unit)) return;
  if (!b.units[unit]->addWindow(side)) {
    std::printf("\n\nERROR: The constraint tables are full; no window was added.");
  }
  ui.rebuildMenus();
}

void mainMenuChoice(FrontEnd& ui, int value) {
  switch (value) {
    case kAddAccesswayValue:
      addAccesswayDialog(ui);
      break;
    case kObjectiveReportValue:
      ui.building().reportObjectives();
      break;
    case kLoadDesignValue:
      loadDialog(ui);
      break;
    case kSaveDesignValue:
      saveDialog(ui);
      break;
    case kExportDrawingValue:
      exportDrawingDialog(ui);
      break;
    case kPlanViewValue:
      planView(ui);
      break;
    case kZoomPanValue:
      // A drag with a unit selected moves or resizes that unit as well as changing the view, so
      // the selection goes first.
      clearSelection(ui);
      ui.navigationMode = NavigationMode::ZoomPan;
      break;
    case kRotateValue:
      clearSelection(ui);
      ui.navigationMode = NavigationMode::Rotate;
      break;
    case kOptimizeValue:
      // Only the mode is set; the choice returns at once and the optimizer does its work later,
      // from the idle passes.
      ui.optimizer.optimizationMode = OptimizationMode::Optimizing;
      break;
    case kPerturbValue:
      perturbDesign(ui.optimizer.random, ui.building(), kMenuPerturbMagnitude);
      break;
    case kProgramTopologyValue:
      programTopologySearch(ui);
      break;
    default:
      break;  // separators
  }
}

void constraintReportChoice(FrontEnd& ui, int value) {
  const Building& b = ui.building();
  if (value == kViolationReportValue) {
    b.reportViolations();
  } else if (value == kAllConstraintsValue) {
    b.listConstraints();
  } else if (validUnit(b, value)) {
    b.listConstraintsOf(b.units[value].get());
  }
}

// What an undo calls the change a menu choice makes.
std::string changeName(MenuId menu, int value) {
  switch (menu) {
    case MainMenu:
      if (value == kAddAccesswayValue) return "Add Accessway";
      if (value == kLoadDesignValue) return "Load Design";
      if (value == kOptimizeValue) return "optimization";
      if (value == kPerturbValue) return "Perterb";
      if (value == kProgramTopologyValue) return "Topology of Design";
      // Reports, view changes, saving and exporting end up here: handleMenuChoice opens a change
      // for them too, and it needs some name.
      return "menu choice";
    case SelectUnitMenu:
      return "Select Unit";
    case AddUnitMenu:
      return "Add Unit";
    case DeleteUnitMenu:
      return "Delete Unit";
    case RenameUnitMenu:
      return "Rename Unit";
    case AddWindowNorthMenu:
    case AddWindowSouthMenu:
    case AddWindowEastMenu:
    case AddWindowWestMenu:
      return "Add Window";
    case DeleteWindowNorthMenu:
    case DeleteWindowSouthMenu:
    case DeleteWindowEastMenu:
    case DeleteWindowWestMenu:
      return "Delete Window";
    case AddObjectiveMenu:
      return "Add Objective";
    case DeleteObjectiveMenu:
      return "Delete Objective";
    case ModifyObjectiveMenu:
      return "Modify Objective";
    case AddConstraintMenu:
      return "Add Constraint";
    case DeleteConstraintMenu:
      return "Delete Constraint";
    case ModifyConstraintMenu:
      return "Modify Constraint";
    default:
      return "menu choice";
  }
}

// Sends a choice on by menu first, since the same value means different things in different menus:
// 3 is Load Design in the main menu, Default Room under Add Unit and a unit's index under Select
// Unit.
void applyMenuChoice(FrontEnd& ui, MenuId menu, int value) {
  Building& b = ui.building();
  switch (menu) {
    case MainMenu:
      mainMenuChoice(ui, value);
      break;
    case SelectUnitMenu:
      clearSelection(ui);
      if (validUnit(b, value)) ui.selectedUnit = value;
      break;
    case AddUnitMenu:
      addMenuUnit(ui, value);
      break;
    case DeleteUnitMenu:
      // Cleared before the deletion, because the selected index could afterwards name another unit
      // or none.
      clearSelection(ui);
      if (validUnit(b, value)) b.deleteUnit(value);
      ui.rebuildMenus();
      break;
    case RenameUnitMenu:
      renameDialog(ui, value);
      break;
    case AddWindowNorthMenu:
    case AddWindowSouthMenu:
    case AddWindowEastMenu:
    case AddWindowWestMenu:
      // The side is the menu's distance from the North menu: AddWindowEastMenu gives 2, which is
      // East. The four ids must stay consecutive and in side order.
      addWindow(ui, menu - AddWindowNorthMenu, value);
      break;
    case DeleteWindowNorthMenu:
    case DeleteWindowSouthMenu:
    case DeleteWindowEastMenu:
    case DeleteWindowWestMenu:
      deleteWindow(ui, menu - DeleteWindowNorthMenu, value);
      break;
    case AddObjectiveMenu:
      if (validObjective(b, value)) {
        b.deactivateObjective(b.objectives[value].get());
        b.activateObjective(b.objectives[value].get());
      }
      ui.rebuildMenus();
      break;
    case DeleteObjectiveMenu:
      if (validObjective(b, value)) b.deactivateObjective(b.objectives[value].get());
      ui.rebuildMenus();
      break;
    case ModifyObjectiveMenu:
      objectiveWeightDialog(ui, value);
      ui.rebuildMenus();
      break;
    case AddConstraintMenu:
      constraintDialog(ui, AddConstraint, value);
      break;
    case DeleteConstraintMenu:
      constraintDialog(ui, DeleteConstraint, value);
      break;
    case ModifyConstraintMenu:
      constraintDialog(ui, ModifyConstraint, value);
      break;
    case ConstraintReportMenu:
    case ConstraintListMenu:
      constraintReportChoice(ui, value);
      break;
    case UndoRedoMenu:
      if (value == kUndoValue) undoChange(ui);
      if (value == kRedoValue) redoChange(ui);
      break;
    case AddWindowMenu:
    case DeleteWindowMenu:
    case kMenuCount:
      break;  // only submenus
  }
}

}  // namespace

// Brackets a choice with beginChange and endChange so that the whole of it, dialogs included, is
// one named change. While long work runs the choice is refused, since the design then belongs to
// the work.
void handleMenuChoice(FrontEnd& ui, MenuId menu, int value) {
  if (ui.work.busy) {
    std::printf("\n\nBusy: press Esc to stop first.");
    return;
  }
  // Undo and redo move through the recorded changes, so they must not be recorded as a change
  // themselves.
  const bool history = menu == UndoRedoMenu;
  if (!history) beginChange(ui, changeName(menu, value));
  applyMenuChoice(ui, menu, value);
  if (!history) endChange(ui);
  ui.postRedisplay();
}

}  // namespace planwright::gui
