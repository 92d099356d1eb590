/*
 * Builds the whole pop-up menu tree as plain data from the building as it stands: lists of units,
 * objectives and constraint types, and fixed entries with their values. An entry's value is what
 * its menu's handler later receives, and for a listed item it is the index in the building. A tree
 * therefore goes stale when units are added or removed and has to be described anew. Two fixed
 * orders say how to create the menus and how to destroy them.
 */
#include "gui/menu_tree.h"

#include "model/unit.h"

namespace planwright::gui {
namespace {

constexpr const char* kSeparator = "-----------------";
// In the order of the side numbers, which also index windowFlags and are added to the North menu
// ids.
constexpr const char* kSideLabels[kSideCount] = {"North", "South", "East", "West"};

// The value is the unit's index, not its place in the menu: with `first` at 1 the top entry has
// value 1.
void listUnits(const Building& b, int first, std::vector<MenuEntry>& menu) {
  for (int i = first; i < b.unitCount; ++i) menu.push_back({b.units[i]->name, i});
}

// A unit is listed for a side when its flag there equals `flag`: 0 finds the units without a
// window, 1 those with one.
void listWindowUnits(const Building& b, int side, int flag, std::vector<MenuEntry>& menu) {
  for (int i = 0; i < b.unitCount; ++i) {
    if (b.units[i]->windowFlags[side] == flag) menu.push_back({b.units[i]->name, i});
  }
}

void listObjectives(const Building& b, bool active, std::vector<MenuEntry>& menu) {
  for (int i = 0; i < b.objectiveCount; ++i) {
    // The state comes back as a number, so it is first reduced to yes or no; any nonzero value
    // counts as active.
    if ((b.isObjectiveActive(b.objectives[i]->id) != 0) == active) {
      menu.push_back({b.objectives[i]->name, i});
    }
  }
}

void listConstraintTypes(const Building& b, std::vector<MenuEntry>& menu) {
  for (int i = 0; i < b.constraintTypeCount; ++i) menu.push_back({b.constraintTypes[i]->name, i});
}

MenuEntry submenu(const char* label, MenuId id) {
  return {label, 0, id};
}

}  // namespace

MenuTree describeMenus(const Building& b) {
  MenuTree tree;
  auto& m = tree.menus;
  listUnits(b, 0, m[SelectUnitMenu]);
  // Starts at 1, so the unit at index 0 is never offered for deletion.
  listUnits(b, 1, m[DeleteUnitMenu]);
  listUnits(b, 0, m[RenameUnitMenu]);
  for (int side = 0; side < kSideCount; ++side) {
    listWindowUnits(b, side, 0, m[AddWindowNorthMenu + side]);
    listWindowUnits(b, side, 1, m[DeleteWindowNorthMenu + side]);
    m[AddWindowMenu].push_back(submenu(kSideLabels[side], MenuId(AddWindowNorthMenu + side)));
    m[DeleteWindowMenu].push_back(submenu(kSideLabels[side], MenuId(DeleteWindowNorthMenu + side)));
  }
  listObjectives(b, false, m[AddObjectiveMenu]);
  listObjectives(b, true, m[DeleteObjectiveMenu]);
  listObjectives(b, true, m[ModifyObjectiveMenu]);
  listConstraintTypes(b, m[AddConstraintMenu]);
  listConstraintTypes(b, m[DeleteConstraintMenu]);
  listConstraintTypes(b, m[ModifyConstraintMenu]);
  m[AddUnitMenu] = {
      {"Unconstrainted Unit", kUnconstrainedUnitValue},
      {"Default Room", kDefaultRoomValue},
      {"Default Hall", kDefaultHallValue},
      {"Default Living Room", kDefaultLivingRoomValue},
      {"Default Dining Room", kDefaultDiningRoomValue},
      {"Default Bedroom", kDefaultBedroomValue},
      {"Default Bathroom", kDefaultBathroomValue},
      {"Default Kitchen", kDefaultKitchenValue},
  };
  // Added before the units so that it heads the list; its value, -1, lies below every unit index.
  m[ConstraintListMenu].push_back({"All Constraints", kAllConstraintsValue});
  listUnits(b, 0, m[ConstraintListMenu]);
  m[ConstraintReportMenu] = {{"Violation Report", kViolationReportValue},
                             submenu("Constraint List", ConstraintListMenu)};
  m[UndoRedoMenu] = {{"Undo", kUndoValue}, {"Redo", kRedoValue}};
  m[MainMenu] = {
      submenu("Select Unit", SelectUnitMenu),
      submenu("Add Unit", AddUnitMenu),
      {"Add Accessway", kAddAccesswayValue},
      submenu("Delete Unit", DeleteUnitMenu),
      submenu("Rename Unit", RenameUnitMenu),
      submenu("Add Window", AddWindowMenu),
      submenu("Delete Window", DeleteWindowMenu),
      {kSeparator, kSeparatorValue},
      submenu("Add Objective", AddObjectiveMenu),
      submenu("Delete Objective", DeleteObjectiveMenu),
      submenu("Modify Objective", ModifyObjectiveMenu),
      {"Objective Report", kObjectiveReportValue},
      {kSeparator, kSeparatorValue},
      submenu("Add Constraint", AddConstraintMenu),
      submenu("Delete Constraint", DeleteConstraintMenu),
      submenu("Modify Constraint", ModifyConstraintMenu),
      submenu("Constraint Report", ConstraintReportMenu),
      {kSeparator, kSeparatorValue},
      {"Load Design", kLoadDesignValue},
      {"Save Design", kSaveDesignValue},
      {"Export Drawing", kExportDrawingValue},
      {kSeparator, kSeparatorValue},
      {"Plan View", kPlanViewValue},
      {"Zoom & Pan", kZoomPanValue},
      {"Rotate", kRotateValue},
      {kSeparator, kSeparatorValue},
      {"Optimize", kOptimizeValue},
      {"Perterb", kPerturbValue},
      {"Topology of Design", kProgramTopologyValue},
      submenu("Undo / Redo", UndoRedoMenu),
  };
  return tree;
}

// Leaves come first and MainMenu last: the four side menus precede AddWindowMenu, and
// ConstraintListMenu precedes ConstraintReportMenu. A new menu must be added here; one left out
// would leave a slot at 0, which is MainMenu, with no compile error.
const std::array<MenuId, kMenuCount>& menuCreationOrder() {
  static const std::array<MenuId, kMenuCount> order = {
      SelectUnitMenu,        DeleteUnitMenu,        RenameUnitMenu,       AddWindowNorthMenu,
      AddWindowSouthMenu,    AddWindowEastMenu,     AddWindowWestMenu,    AddWindowMenu,
      DeleteWindowNorthMenu, DeleteWindowSouthMenu, DeleteWindowEastMenu, DeleteWindowWestMenu,
      DeleteWindowMenu,      AddObjectiveMenu,      DeleteObjectiveMenu,  ModifyObjectiveMenu,
      AddConstraintMenu,     DeleteConstraintMenu,  ModifyConstraintMenu, AddUnitMenu,
      ConstraintListMenu,    ConstraintReportMenu,  UndoRedoMenu,         MainMenu,
  };
  return order;
}

// The rule of creation reversed: a menu goes before the submenus it holds, so MainMenu is first
// and AddWindowMenu precedes its side menus. This list too must name each id once.
const std::array<MenuId, kMenuCount>& menuDestructionOrder() {
  static const std::array<MenuId, kMenuCount> order = {
      MainMenu,
      SelectUnitMenu,
      AddUnitMenu,
      DeleteUnitMenu,
      RenameUnitMenu,
      AddWindowMenu,
      DeleteWindowMenu,
      AddWindowNorthMenu,
      DeleteWindowNorthMenu,
      AddWindowSouthMenu,
      DeleteWindowSouthMenu,
      AddWindowEastMenu,
      DeleteWindowEastMenu,
      AddWindowWestMenu,
      DeleteWindowWestMenu,
      AddObjectiveMenu,
      DeleteObjectiveMenu,
      ModifyObjectiveMenu,
      AddConstraintMenu,
      DeleteConstraintMenu,
      ModifyConstraintMenu,
      ConstraintReportMenu,
      ConstraintListMenu,
      UndoRedoMenu,
  };
  return order;
}

}  // namespace planwright::gui
