// The pop-up menu tree as data: which menus exist, the entries each lists
// for the building as it stands, and the order in which the window system
// creates and destroys them. The GLUT layer turns a MenuTree into real menus
// and sends every choice to handleMenuChoice.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/front_end.h"

namespace planwright::gui {

enum MenuId {
  MainMenu,
  SelectUnitMenu,
  AddUnitMenu,
  DeleteUnitMenu,
  RenameUnitMenu,
  AddWindowMenu,
  DeleteWindowMenu,
  AddWindowNorthMenu,  // + side
  AddWindowSouthMenu,
  AddWindowEastMenu,
  AddWindowWestMenu,
  DeleteWindowNorthMenu,  // + side
  DeleteWindowSouthMenu,
  DeleteWindowEastMenu,
  DeleteWindowWestMenu,
  AddObjectiveMenu,
  DeleteObjectiveMenu,
  ModifyObjectiveMenu,
  AddConstraintMenu,
  DeleteConstraintMenu,
  ModifyConstraintMenu,
  ConstraintReportMenu,
  ConstraintListMenu,
  UndoRedoMenu,  // an addition: the main menu would not fit a 768-pixel screen with both
  kMenuCount,
};

constexpr int kNoSubmenu = -1;

struct MenuEntry {
  std::string label;
  int value = 0;             // passed to the menu's handler
  int submenu = kNoSubmenu;  // a MenuId when the entry opens a submenu
};

struct MenuTree {
  std::array<std::vector<MenuEntry>, kMenuCount> menus;
};

// Values of the main menu's plain entries.
enum MainMenuValue {
  kSeparatorValue = -1,
  kLoadDesignValue = 3,
  kSaveDesignValue = 4,
  kPlanViewValue = 5,
  kZoomPanValue = 6,
  kRotateValue = 7,
  kOptimizeValue = 8,
  kObjectiveReportValue = 9,
  kPerturbValue = 10,
  kAddAccesswayValue = 11,
  kUndoValue = 12,
  kRedoValue = 13,
  kExportDrawingValue = 14,
  kProgramTopologyValue = 15,
};

// Values of the Add Unit entries.
enum AddUnitValue {
  kUnconstrainedUnitValue = 1,
  kDefaultRoomValue = 3,
  kDefaultHallValue = 4,
  kDefaultLivingRoomValue = 5,
  kDefaultDiningRoomValue = 6,
  kDefaultBedroomValue = 7,
  kDefaultBathroomValue = 8,
  kDefaultKitchenValue = 9,
};

// Constraint Report values besides unit indices.
constexpr int kViolationReportValue = -2;
constexpr int kAllConstraintsValue = -1;

// "Perterb" moves Plain units by up to this many feet.
constexpr int kMenuPerturbMagnitude = 2;

MenuTree describeMenus(const Building& b);

// Submenus before the menus that hold them, so each exists when its parent
// is made.
const std::array<MenuId, kMenuCount>& menuCreationOrder();
const std::array<MenuId, kMenuCount>& menuDestructionOrder();

// The handler of `menu` for the chosen entry's value.
void handleMenuChoice(FrontEnd& ui, MenuId menu, int value);

}  // namespace planwright::gui
