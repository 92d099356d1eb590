// The pop-up menus: the entries each lists for the building as it stands,
// the order the window system makes them in, and what each choice does.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gui/keyboard.h"
#include "gui/menu_tree.h"
#include "gui_fixtures.h"
#include "model/constraints/edge_sharing.h"
#include "topology/topology_program.h"

namespace planwright::testing {
namespace {

using gui::MenuId;

// An entry as (label, value); for submenus the value is the submenu's id.
using Listed = std::vector<std::pair<std::string, int>>;

// A constraint as (code, first unit, second unit, value), by unit index.
using Signature = std::tuple<int, int, int, double>;

// The constraints of b that name u, sorted.
std::vector<Signature> constraintsNaming(const Building& b, const Unit* u) {
  // Collects by value into a vector that outlives the visit. A unit the constraints do not name
  // gives an empty vector, which the tests compare like any other result.
  std::vector<Signature> found;
  b.forEachConstraint([&](const Constraint& c) {
    // Unit indices stand in for pointers, so signatures taken from two separate buildings compare
    // equal when their units sit at the same indices. Both unit pointers are dereferenced, so a
    // constraint visited here must have both set.
    if (c.names(u)) found.emplace_back(c.code, c.unitA->index, c.unitB->index, c.value);
  });
  // Sorting removes the order in which the constraints were added, so two buildings match if they
  // hold the same constraints, duplicates included.
  std::sort(found.begin(), found.end());
  return found;
}

// Shared helpers for reading the menu tree and making choices. No tree is kept between calls: each
// listing describes the building as it stands at that moment, so a test can choose an entry and
// list again at once to see the effect.
class MenuTest : public FrontEndTest {
 protected:
  // Returns the entries by value, so a caller may keep them while the building changes; the copy
  // then shows the earlier state.
  std::vector<gui::MenuEntry> entries(MenuId menu) {
    return gui::describeMenus(building()).menus[menu];
  }
  // Folds value and submenu id into one number, and an entry that opens a submenu loses its own
  // value. A plain value and a submenu id that happen to be equal look the same here, so a test
  // that cares must check the submenu field through entries().
  Listed listed(MenuId menu) {
    Listed out;
    for (const gui::MenuEntry& e : entries(menu)) {
      out.emplace_back(e.label, e.submenu == gui::kNoSubmenu ? e.value : e.submenu);
    }
    return out;
  }
  // The units of the building from `first` on, as a unit submenu lists them.
  Listed unitsFrom(int first) {
    // The value of each pair is the unit's index. Starting at 0 includes the boundary; starting at
    // 1 would leave it out, as the Delete Unit submenu does.
    Listed out;
    for (int i = first; i < building().unitCount; ++i) out.emplace_back(unit(i).name, i);
    return out;
  }
  // Runs the handler directly, without a window system, and returns what it printed. Tests that
  // ignore the result look at the building, ui or log afterwards instead.
  std::string choose(MenuId menu, int value) {
    return printed([&] { gui::handleMenuChoice(ui, menu, value); });
  }
};

// Relies on the four submenu ids being consecutive and in the same order as the sides. Reordering
// either enumeration would send a side to the wrong menu, and the cast would not complain.
MenuId addWindowMenu(int side) {
  return MenuId(gui::AddWindowNorthMenu + side);
}
// Needs the same consecutive, side-ordered ids as addWindowMenu, counted from the north delete
// submenu.
MenuId deleteWindowMenu(int side) {
  return MenuId(gui::DeleteWindowNorthMenu + side);
}

// --- The tree -----------------------------------------------------------

TEST_F(MenuTest, MainMenuEntriesInOrder) {
  const char* const line = "-----------------";
  const Listed expected = {
      {"Select Unit", gui::SelectUnitMenu},
      {"Add Unit", gui::AddUnitMenu},
      {"Add Accessway", 11},
      {"Delete Unit", gui::DeleteUnitMenu},
      {"Rename Unit", gui::RenameUnitMenu},
      {"Add Window", gui::AddWindowMenu},
      {"Delete Window", gui::DeleteWindowMenu},
      {line, -1},
      {"Add Objective", gui::AddObjectiveMenu},
      {"Delete Objective", gui::DeleteObjectiveMenu},
      {"Modify Objective", gui::ModifyObjectiveMenu},
      {"Objective Report", 9},
      {line, -1},
      {"Add Constraint", gui::AddConstraintMenu},
      {"Delete Constraint", gui::DeleteConstraintMenu},
      {"Modify Constraint", gui::ModifyConstraintMenu},
      {"Constraint Report", gui::ConstraintReportMenu},
      {line, -1},
      {"Load Design", 3},
      {"Save Design", 4},
      {"Export Drawing", 14},
      {line, -1},
      {"Plan View", 5},
      {"Zoom & Pan", 6},
      {"Rotate", 7},
      {line, -1},
      {"Optimize", 8},
      {"Perterb", 10},
      {"Topology of Design", 15},
      {"Undo / Redo", gui::UndoRedoMenu},
  };
  EXPECT_EQ(listed(gui::MainMenu), expected);
  EXPECT_EQ(listed(gui::UndoRedoMenu), (Listed{{"Undo", 12}, {"Redo", 13}}));
  // Plain entries open nothing; the others open their submenu.
  const std::vector<gui::MenuEntry> main = entries(gui::MainMenu);
  // Zero-based positions in the expected list above, needed because listed() hides whether a
  // number is a value or a submenu id. For example, position 2 is Add Accessway, a plain entry,
  // and 29 is Undo / Redo, which opens a submenu. Inserting an entry shifts each later position.
  const std::vector<int> submenus = {0, 1, 3, 4, 5, 6, 8, 9, 10, 13, 14, 15, 16, 29};
  for (size_t k = 0; k < main.size(); ++k) {
    const bool opens = std::count(submenus.begin(), submenus.end(), int(k)) == 1;
    EXPECT_EQ(main[k].submenu != gui::kNoSubmenu, opens) << main[k].label;
  }
}

TEST_F(MenuTest, UnitSubmenusAtStartUp) {
  // The start-up building holds just its boundary, unit 0. It can be selected, renamed and given
  // windows but not deleted, so the Delete Unit submenu starts empty.
  const Listed boundaryOnly = {{"", 0}};
  EXPECT_EQ(listed(gui::SelectUnitMenu), boundaryOnly);
  EXPECT_EQ(listed(gui::RenameUnitMenu), boundaryOnly);
  EXPECT_TRUE(listed(gui::DeleteUnitMenu).empty());
  for (int side = 0; side < kSideCount; ++side) {
    EXPECT_EQ(listed(addWindowMenu(side)), boundaryOnly) << "side " << side;
    EXPECT_TRUE(listed(deleteWindowMenu(side)).empty()) << "side " << side;
  }
  EXPECT_EQ(listed(gui::ConstraintListMenu), (Listed{{"All Constraints", -1}, {"", 0}}));
}

TEST_F(MenuTest, UnitSubmenusListTheUnitsByName) {
  addRoom("Kitchen");
  addRoom("Bath");
  addRoom("Bedroom");
  const Listed all = {{"", 0}, {"Kitchen", 1}, {"Bath", 2}, {"Bedroom", 3}};
  EXPECT_EQ(listed(gui::SelectUnitMenu), all);
  EXPECT_EQ(listed(gui::RenameUnitMenu), all);
  EXPECT_EQ(listed(gui::DeleteUnitMenu), (Listed{{"Kitchen", 1}, {"Bath", 2}, {"Bedroom", 3}}));
  for (int side = 0; side < kSideCount; ++side) {
    EXPECT_EQ(listed(addWindowMenu(side)), all) << "side " << side;
  }
  // The entry for all constraints uses -1, which cannot clash with a unit since unit indices start
  // at 0.
  Listed constraintList = {{"All Constraints", -1}};
  constraintList.insert(constraintList.end(), all.begin(), all.end());
  EXPECT_EQ(listed(gui::ConstraintListMenu), constraintList);
}

TEST_F(MenuTest, WindowMenusOpenOneSubmenuPerSide) {
  EXPECT_EQ(listed(gui::AddWindowMenu), (Listed{{"North", gui::AddWindowNorthMenu},
                                                {"South", gui::AddWindowSouthMenu},
                                                {"East", gui::AddWindowEastMenu},
                                                {"West", gui::AddWindowWestMenu}}));
  EXPECT_EQ(listed(gui::DeleteWindowMenu), (Listed{{"North", gui::DeleteWindowNorthMenu},
                                                   {"South", gui::DeleteWindowSouthMenu},
                                                   {"East", gui::DeleteWindowEastMenu},
                                                   {"West", gui::DeleteWindowWestMenu}}));
}

TEST_F(MenuTest, ConstraintReportMenu) {
  EXPECT_EQ(listed(gui::ConstraintReportMenu),
            (Listed{{"Violation Report", -2}, {"Constraint List", gui::ConstraintListMenu}}));
}

TEST_F(MenuTest, AddUnitMenuEntries) {
  EXPECT_EQ(listed(gui::AddUnitMenu), (Listed{{"Unconstrainted Unit", 1},
                                              {"Default Room", 3},
                                              {"Default Hall", 4},
                                              {"Default Living Room", 5},
                                              {"Default Dining Room", 6},
                                              {"Default Bedroom", 7},
                                              {"Default Bathroom", 8},
                                              {"Default Kitchen", 9}}));
}

TEST_F(MenuTest, AWindowMovesFromTheAddToTheDeleteSubmenuOfItsSide) {
  const int kitchen = addRoom("Kitchen");
  const int bath = addRoom("Bath");
  // Entries keep the unit index as their value when another unit drops out: with the kitchen (1)
  // gone, the bath is still listed as 2, not renumbered by its position in the menu.
  const Listed others = {{"", 0}, {"Bath", bath}};
  const Listed all = unitsFrom(0);
  for (int side = 0; side < kSideCount; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    // The log counts over the whole test, so each choice is measured as a difference from the
    // count just before it.
    const int rebuilds = log.rebuilds;
    choose(addWindowMenu(side), kitchen);
    EXPECT_EQ(unit(kitchen).windowFlags[side], 1);
    EXPECT_EQ(log.rebuilds, rebuilds + 1);
    EXPECT_EQ(listed(addWindowMenu(side)), others);
    EXPECT_EQ(listed(deleteWindowMenu(side)), (Listed{{"Kitchen", kitchen}}));
    // The sides not yet given a window still offer the kitchen.
    for (int later = side + 1; later < kSideCount; ++later) {
      EXPECT_EQ(listed(addWindowMenu(later)), all) << "later side " << later;
      EXPECT_TRUE(listed(deleteWindowMenu(later)).empty()) << "later side " << later;
    }
  }
  // Undoes the windows in the order they were given. Once a side is cleared its add submenu must
  // equal the full list again, with the kitchen back in its place by index rather than appended at
  // the end.
  for (int side = 0; side < kSideCount; ++side) {
    SCOPED_TRACE("deleting side " + std::to_string(side));
    choose(deleteWindowMenu(side), kitchen);
    EXPECT_EQ(listed(addWindowMenu(side)), all);
    EXPECT_TRUE(listed(deleteWindowMenu(side)).empty());
  }
}

TEST_F(MenuTest, AnObjectiveMovesFromAddToDeleteAndModify) {
  const Building& b = building();
  Listed catalogue;
  for (int i = 0; i < b.objectiveCount; ++i) catalogue.emplace_back(b.objectives[i]->name, i);
  // Must be an assertion that stops the test, because the code below indexes the catalogue up to 4
  // and the objectives up to 3.
  ASSERT_EQ(catalogue.size(), 5u);
  EXPECT_EQ(listed(gui::AddObjectiveMenu), catalogue);
  EXPECT_TRUE(listed(gui::DeleteObjectiveMenu).empty());
  EXPECT_TRUE(listed(gui::ModifyObjectiveMenu).empty());

  // Chosen in the order 3, 1 on purpose: the delete and modify submenus are expected to list 1
  // before 3, so they follow the catalogue and not the order of activation.
  choose(gui::AddObjectiveMenu, 3);
  choose(gui::AddObjectiveMenu, 1);
  EXPECT_EQ(log.rebuilds, 2);
  EXPECT_TRUE(b.isObjectiveActive(b.objectives[3]->id));
  EXPECT_TRUE(b.isObjectiveActive(b.objectives[1]->id));
  EXPECT_EQ(b.activeObjectiveCount, 2);
  EXPECT_EQ(listed(gui::AddObjectiveMenu), (Listed{catalogue[0], catalogue[2], catalogue[4]}));
  const Listed active = {catalogue[1], catalogue[3]};
  EXPECT_EQ(listed(gui::DeleteObjectiveMenu), active);
  EXPECT_EQ(listed(gui::ModifyObjectiveMenu), active);

  // Adding an active one again does not list or count it twice.
  choose(gui::AddObjectiveMenu, 3);
  // The count would read 3 if the repeated choice were counted as a new activation.
  EXPECT_EQ(b.activeObjectiveCount, 2);
  EXPECT_EQ(listed(gui::DeleteObjectiveMenu), active);

  choose(gui::DeleteObjectiveMenu, 3);
  EXPECT_FALSE(b.isObjectiveActive(b.objectives[3]->id));
  EXPECT_EQ(listed(gui::AddObjectiveMenu),
            (Listed{catalogue[0], catalogue[2], catalogue[3], catalogue[4]}));
  EXPECT_EQ(listed(gui::DeleteObjectiveMenu), (Listed{catalogue[1]}));
  EXPECT_EQ(listed(gui::ModifyObjectiveMenu), (Listed{catalogue[1]}));
}

TEST_F(MenuTest, ARenamedUnitShowsItsNewNameInEveryUnitSubmenu) {
  const int kitchen = addRoom("Kitchen");
  addRoom("Bath");
  // The new name is read from the console during the choice, so the answer has to be in place
  // before the entry is chosen.
  setConsole("Larder\n");
  choose(gui::RenameUnitMenu, kitchen);
  EXPECT_STREQ(unit(kitchen).name, "Larder");
  EXPECT_GE(log.rebuilds, 1);
  const Listed all = {{"", 0}, {"Larder", 1}, {"Bath", 2}};
  EXPECT_EQ(listed(gui::SelectUnitMenu), all);
  EXPECT_EQ(listed(gui::RenameUnitMenu), all);
  EXPECT_EQ(listed(gui::DeleteUnitMenu), (Listed{{"Larder", 1}, {"Bath", 2}}));
  for (int side = 0; side < kSideCount; ++side) {
    EXPECT_EQ(listed(addWindowMenu(side)), all) << "side " << side;
  }
  EXPECT_EQ(listed(gui::ConstraintListMenu),
            (Listed{{"All Constraints", -1}, {"", 0}, {"Larder", 1}, {"Bath", 2}}));
  // A window is added after the rename because the delete submenu of a side is empty until a unit
  // has a window there; this lets the new name be checked in that menu too.
  choose(addWindowMenu(South), kitchen);
  EXPECT_EQ(listed(deleteWindowMenu(South)), (Listed{{"Larder", 1}}));
}

TEST_F(MenuTest, SubmenusAreMadeBeforeTheMenusThatHoldThem) {
  const int room = addRoom("Room");
  // One window and one active objective fill submenus that would otherwise be empty, so the tree
  // examined below has entries there as well.
  choose(addWindowMenu(East), room);
  choose(gui::AddObjectiveMenu, 0);
  const gui::MenuTree tree = gui::describeMenus(building());
  // Both orders must name each menu exactly once: a count of 0 means a menu is left out, 2 that it
  // is handled twice. The range checks stop the test before a bad id could index outside counts.
  for (const auto* order : {&gui::menuCreationOrder(), &gui::menuDestructionOrder()}) {
    std::vector<int> counts(gui::kMenuCount, 0);
    for (MenuId m : *order) {
      ASSERT_GE(m, 0);
      ASSERT_LT(m, gui::kMenuCount);
      ++counts[m];
    }
    for (int m = 0; m < gui::kMenuCount; ++m) EXPECT_EQ(counts[m], 1) << "menu " << m;
  }
  // Follows the creation order and marks each menu once its entries have been looked at. A submenu
  // still unmarked when its holder comes up is out of order: the north window submenu must come
  // before Add Window, and Add Window before the main menu. The destruction order is checked for
  // completeness alone.
  std::vector<bool> made(gui::kMenuCount, false);
  for (MenuId m : gui::menuCreationOrder()) {
    for (const gui::MenuEntry& e : tree.menus[m]) {
      if (e.submenu == gui::kNoSubmenu) continue;
      EXPECT_TRUE(made[e.submenu])
          << "submenu " << e.submenu << " of menu " << m << " (" << e.label << ") is made after it";
    }
    made[m] = true;
  }
}

// --- Add Unit -------------------------------------------------------------

enum Defaults { NoDefaults, RoomDefaults, AccesswayDefaults };

// One Add Unit entry and the unit it should make. minArea is the switch for all three minimums:
// when it is 0, the length and width are not looked at either, so a case must give all three or
// none.
struct AddUnitCase {
  int value;
  const char* name;
  int kind;
  double wallHeight;
  Defaults defaults;
  double minArea, minLength, minWidth;  // 0: those of the defaults
};

void PrintTo(const AddUnitCase& c, std::ostream* os) {
  *os << c.name;
}

// What a new unit of the kind with those defaults carries in a start-up
// building of its own (unit 1 there, as the new unit is in the test).
std::vector<Signature> expectedConstraints(const AddUnitCase& c) {
  // Builds the expectation through the model itself, so a change to the defaults carries over to
  // both sides of the comparison. The new unit gets index 1 here as in the test, which is what
  // lets index-based signatures match.
  std::unique_ptr<Building> b = makeStartupBuilding();
  Unit* u = b->units[b->addUnit(c.wallHeight)].get();
  u->kind = c.kind;
  if (c.defaults == RoomDefaults) b->applyRoomDefaults(u);
  if (c.defaults == AccesswayDefaults) b->applyAccesswayDefaults(u);
  // Comes after the defaults so that these values win. A bedroom, for instance, takes the room
  // defaults first and then has its minimum area, length and width set to 120, 9 and 9.
  if (c.minArea > 0) {
    b->setConstraintValue(kMinArea, u, u, c.minArea);
    b->setConstraintValue(kMinLength, u, u, c.minLength);
    b->setConstraintValue(kMinWidth, u, u, c.minWidth);
  }
  return constraintsNaming(*b, u);
}

class AddUnitTest : public MenuTest, public ::testing::WithParamInterface<AddUnitCase> {};

TEST_P(AddUnitTest, AddsTheUnitSelectedAndRebuildsTheMenus) {
  const AddUnitCase& c = GetParam();
  std::vector<std::string> events;
  // Starts at a value no unit count can have, so a detach hook that is not called shows up as -1.
  int unitsWhenDetached = -1;
  ui.hooks.detachMenu = [&] {
    events.push_back("detach");
    unitsWhenDetached = building().unitCount;
  };
  ui.hooks.rebuildMenus = [&] { events.push_back("rebuild"); };
  // Selects the boundary first, so that the later selection of unit 1 must come from the choice.
  ui.selectedUnit = 0;

  choose(gui::AddUnitMenu, c.value);
  ASSERT_EQ(building().unitCount, 2);
  const Unit& u = unit(1);
  EXPECT_EQ(ui.selectedUnit, 1);
  EXPECT_STREQ(u.name, c.name);
  EXPECT_EQ(u.kind, c.kind);
  EXPECT_EQ(u.wallHeight, c.wallHeight);
  EXPECT_EQ(events, (std::vector<std::string>{"detach", "rebuild"}));
  // A count of 1 at that moment means the menu was detached while the boundary was still the sole
  // unit, that is, before the building changed. Together with the event order this fixes the
  // sequence as detach, add, rebuild.
  EXPECT_EQ(unitsWhenDetached, 1);

  EXPECT_EQ(constraintsNaming(building(), &u), expectedConstraints(c));
  // Checked on its own because the expectation comes from the same model code: if addUnit itself
  // began to attach constraints, both sides above would change together and still agree.
  if (c.defaults == NoDefaults) {
    EXPECT_TRUE(constraintsNaming(building(), &u).empty());
  }
  // Reads the minimums back one by one against the table's numbers, so they do not rest on the
  // signature comparison, whose expected side goes through setConstraintValue.
  if (c.minArea > 0) {
    for (auto [code, value] : {std::pair{kMinArea, c.minArea}, std::pair{kMinLength, c.minLength},
                               std::pair{kMinWidth, c.minWidth}}) {
      const Constraint* found = building().findConstraint(code, &u, &u);
      ASSERT_NE(found, nullptr) << "code " << code;
      EXPECT_EQ(found->value, value) << "code " << code;
    }
  }
}

// The values are those of the Add Unit submenu, which has no entry 2. The names are what the unit
// is called, not the menu label: Default Bathroom makes a unit named Bath. The hall is the one
// case with a wall height of 0 and accessway defaults.
const AddUnitCase kAddUnitCases[] = {
    {1, "Unit", Plain, 8, NoDefaults, 0, 0, 0},
    {3, "Room", Plain, 8, RoomDefaults, 0, 0, 0},
    {4, "Hall", Hall, 0, AccesswayDefaults, 0, 0, 0},
    {5, "Living Room", Living, 8, RoomDefaults, 150, 11, 11},
    {6, "Dining Room", Living, 8, RoomDefaults, 100, 10, 10},
    {7, "Bedroom", Bedroom, 8, RoomDefaults, 120, 9, 9},
    {8, "Bath", Service, 8, RoomDefaults, 40, 5, 5},
    {9, "Kitchen", Service, 8, RoomDefaults, 80, 5, 5},
};

INSTANTIATE_TEST_SUITE_P(EveryEntry, AddUnitTest, ::testing::ValuesIn(kAddUnitCases),
                         [](const ::testing::TestParamInfo<AddUnitCase>& param) {
                           // GoogleTest does not accept spaces in parameter names, so they are
                           // dropped: "Living Room" becomes LivingRoom. The names must stay
                           // distinct after that.
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p) {
                             if (*p != ' ') name += *p;
                           }
                           return name;
                         });

TEST_F(MenuTest, AFullBuildingTakesNoMoreUnits) {
  while (building().unitCount < kMaxUnits) building().addUnit();
  // Each entry must refuse with a message and leave the count at the limit. The detach count stays
  // 0 throughout, so the refusal has to come before the menu is detached.
  for (const gui::MenuEntry& e : entries(gui::AddUnitMenu)) {
    SCOPED_TRACE(e.label);
    const std::string out = choose(gui::AddUnitMenu, e.value);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(building().unitCount, kMaxUnits);
    EXPECT_EQ(log.detaches, 0);
  }
}

// --- Deleting units and windows ---------------------------------------------

TEST_F(MenuTest, DeleteUnitTakesItsAccesswaysAndConstraints) {
  Building& b = building();
  const int kitchen = addRoom("Kitchen", 0, 0);
  const int bath = addRoom("Bath", 12, 0);
  const int bedroom = addRoom("Bedroom", 0, 12);
  ASSERT_GE(b.addAccessway(&unit(kitchen), &unit(bath)), 0);
  ASSERT_GE(b.addAccessway(&unit(bath), &unit(bedroom)), 0);
  ASSERT_TRUE(unit(bath).addWindow(South));
  // Kept as an address to compare with. The unit may no longer exist after the choice, so this
  // pointer must not be dereferenced from then on.
  Unit* doomed = &unit(bath);
  // The selected unit is not the one deleted, yet the selection must be cleared. Indices close up
  // after a deletion: the bedroom moves from 3 to 2, and a selection left at 3 would lie past the
  // three units that remain.
  ui.selectedUnit = bedroom;
  ui.navigationMode = gui::NavigationMode::ZoomPan;

  choose(gui::DeleteUnitMenu, bath);
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(ui.navigationMode, gui::NavigationMode::None);
  EXPECT_EQ(log.rebuilds, 1);
  // There were six units: the boundary, three rooms and two accessways. The count must stop the
  // test if wrong, since units 1 and 2 are used below as the kitchen and the bedroom.
  ASSERT_EQ(b.unitCount, 3);  // the bath and both its accessways went
  EXPECT_EQ(listed(gui::SelectUnitMenu), (Listed{{"", 0}, {"Kitchen", 1}, {"Bedroom", 2}}));
  for (int i = 0; i < b.unitCount; ++i) {
    EXPECT_NE(b.units[i].get(), doomed);
    EXPECT_EQ(unit(i).index, i);
  }
  // Every constraint left names units still in the building.
  b.forEachConstraint([&](const Constraint& c) {
    // A failed assertion inside the lambda leaves just this visit; the test goes on with the next
    // constraint. The range checks come first so that the index is valid for the lookup in units.
    for (const Unit* named : {c.unitA, c.unitB}) {
      ASSERT_GE(named->index, 0);
      ASSERT_LT(named->index, b.unitCount);
      EXPECT_EQ(b.units[named->index].get(), named) << "code " << c.code;
    }
  });
  // The rooms left keep theirs.
  EXPECT_TRUE(b.hasConstraint(kMinArea, &unit(1), &unit(1)));
  EXPECT_TRUE(b.hasConstraint(kInsideWestEdge, &unit(2), b.boundary()));
}

TEST_F(MenuTest, DeleteUnitNeverTakesTheBoundary) {
  addRoom("Room");
  // The submenu does not list unit 0, so this passes a value the menu cannot offer and checks that
  // the handler itself turns it down.
  choose(gui::DeleteUnitMenu, 0);
  EXPECT_EQ(building().unitCount, 2);
  EXPECT_STREQ(unit(0).name, "");
}

TEST_F(MenuTest, DeleteWindowTakesTheWindowAndItsConstraints) {
  Building& b = building();
  const int room = addRoom("Room");
  const int neighbour = addRoom("Neighbour");
  Unit* u = &unit(room);
  Unit* boundary = b.boundary();
  // Gives the room a window and a one-side edge constraint on each side, while the neighbour gets
  // windows that must stay untouched. The lengths differ by side (3, 4, 5, 6), so a mix-up between
  // sides would be seen.
  for (int side = 0; side < kSideCount; ++side) {
    choose(addWindowMenu(side), room);
    ASSERT_TRUE(unit(neighbour).addWindow(side));
    u->setWindowLength(side, 3 + side);
    int only[kSideCount] = {0, 0, 0, 0};
    only[side] = 1;
    b.addConstraint(std::make_unique<ShareValidEdge>(u, boundary, only));
  }
  b.addConstraint(std::make_unique<ShareValidEdge>(u, boundary));  // any side
  // Taken after the setup and before the first deletion, so it can be compared unchanged at the
  // end.
  const std::vector<Signature> neighbourBefore = constraintsNaming(b, &unit(neighbour));

  // These constraints share one code and the same two units and differ in their value, which is
  // the side. A lookup by code and units could not tell them apart, so this goes through them all
  // and keeps found set once a match turns up.
  auto sideTiedByValue = [&](int side) {
    bool found = false;
    b.forEachConstraint([&](const Constraint& c) {
      found = found ||
              (c.code == kShareValidEdge && c.unitA == u && c.unitB == boundary && c.value == side);
    });
    return found;
  };
  for (int side = 0; side < kSideCount; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    // Confirms the constraint is there before the deletion; without this the check that it has
    // gone could pass for nothing.
    ASSERT_TRUE(sideTiedByValue(side));
    const int rebuilds = log.rebuilds;
    choose(deleteWindowMenu(side), room);
    EXPECT_EQ(log.rebuilds, rebuilds + 1);
    EXPECT_EQ(u->windowFlags[side], 0);
    EXPECT_EQ(u->windowLength(side), 0);
    // The edge codes, like the window-fit codes below, are taken as consecutive in side order, so
    // adding the side to the north code gives that side's code.
    EXPECT_FALSE(b.hasConstraint(kShareNorthEdge + side, u, boundary));
    EXPECT_FALSE(sideTiedByValue(side));
    EXPECT_FALSE(b.hasConstraintFrom(kNorthWindowFits + side, u));
    // The other sides keep what they have.
    for (int later = side + 1; later < kSideCount; ++later) {
      EXPECT_EQ(u->windowFlags[later], 1) << "side " << later;
      EXPECT_EQ(u->windowLength(later), 3 + later) << "side " << later;
      EXPECT_TRUE(b.hasConstraint(kShareNorthEdge + later, u, boundary)) << "side " << later;
      EXPECT_TRUE(sideTiedByValue(later)) << "side " << later;
      EXPECT_TRUE(b.hasConstraintFrom(kNorthWindowFits + later, u)) << "side " << later;
    }
  }
  // The constraint that accepts any side carries kAnySide instead of a side number and must
  // outlast the loss of all four windows.
  EXPECT_TRUE(sideTiedByValue(int(ShareValidEdge::kAnySide)));
  EXPECT_EQ(constraintsNaming(b, &unit(neighbour)), neighbourBefore);
}

// --- Main menu --------------------------------------------------------------

TEST_F(MenuTest, OptimizeOnlySwitchesToOptimizing) {
  struct Case {
    OptimizationMode mode;
    bool reformulate;
  };
  addRoom("Room", 40, 40);
  // Covers each starting mode with reformulate both false and true among them, since the choice
  // must set the mode and leave that flag as it was.
  const Case cases[] = {{OptimizationMode::Idle, false},
                        {OptimizationMode::TunnelingSetUp, true},
                        {OptimizationMode::Tunneling, false},
                        {OptimizationMode::Optimizing, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
    state.optimizationMode = c.mode;
    state.reformulate = c.reformulate;
    const double boundaryEast = building().boundary()->eastExtent;
    EXPECT_EQ(choose(gui::MainMenu, gui::kOptimizeValue), "");
    EXPECT_EQ(state.optimizationMode, OptimizationMode::Optimizing);
    EXPECT_EQ(state.reformulate, c.reformulate);
    // Choosing Optimize must not do any set-up or optimizing itself: no layout file is written,
    // the boundary keeps its extent and no run is counted.
    EXPECT_FALSE(fileExists(gui::kInitialLayoutFile));
    EXPECT_EQ(building().boundary()->eastExtent, boundaryEast);
    EXPECT_EQ(runs.optimizationRuns, 0);
  }
}

TEST_F(MenuTest, SeparatorsOnlyRedisplay) {
  const int room = addRoom("Room", 3, 3);
  // Selection, mode, pan and optimization state are moved off their resting values first, so that
  // a reset by the separator would be noticed.
  ui.selectedUnit = room;
  ui.navigationMode = gui::NavigationMode::Rotate;
  ui.panX = 4;
  state.optimizationMode = OptimizationMode::Tunneling;
  EXPECT_EQ(choose(gui::MainMenu, gui::kSeparatorValue), "");
  EXPECT_EQ(log.redisplays, 1);
  EXPECT_EQ(log.detaches + log.rebuilds, 0);
  EXPECT_EQ(ui.selectedUnit, room);
  EXPECT_EQ(ui.navigationMode, gui::NavigationMode::Rotate);
  EXPECT_EQ(ui.panX, 4);
  EXPECT_EQ(ui.cameraDistance, gui::kStartCameraDistance);
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Tunneling);
  EXPECT_EQ(unit(room).x, 3);
  EXPECT_EQ(building().unitCount, 2);
}

TEST_F(MenuTest, NavigationEntriesClearTheSelection) {
  struct Case {
    int value;
    gui::NavigationMode mode;
  };
  const int room = addRoom("Room");
  for (const Case& c : {Case{gui::kZoomPanValue, gui::NavigationMode::ZoomPan},
                        Case{gui::kRotateValue, gui::NavigationMode::Rotate},
                        Case{gui::kZoomPanValue, gui::NavigationMode::ZoomPan}}) {
    // Selection and mode are put back before each choice, so a pass cannot be left over from the
    // previous case.
    ui.selectedUnit = room;
    ui.navigationMode = gui::NavigationMode::None;
    choose(gui::MainMenu, c.value);
    EXPECT_EQ(ui.selectedUnit, -1) << c.value;
    EXPECT_EQ(ui.navigationMode, c.mode) << c.value;
  }
}

TEST_F(MenuTest, PlanViewResetsTheCamera) {
  // Fills the matrix with 0.5, 1.5 and so on. None of these is 0 or 1, so each of the 16 elements
  // must really be written by the reset.
  for (int k = 0; k < 16; ++k) ui.viewMatrix[k] = k + 0.5;
  ui.cameraDistance = 12;
  ui.panX = 3;
  ui.panY = -4;
  ui.spinX = 10;
  ui.spinY = 20;
  ui.spinZ = 30;
  choose(gui::MainMenu, gui::kPlanViewValue);
  // Multiples of 5 are elements 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix, so this expects
  // the identity.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(ui.viewMatrix[k], k % 5 == 0 ? 1 : 0) << k;
  EXPECT_EQ(ui.cameraDistance, 80);
  EXPECT_EQ(ui.panX, 0);
  EXPECT_EQ(ui.panY, 0);
  EXPECT_EQ(ui.spinX, 0);
  EXPECT_EQ(ui.spinY, 0);
  EXPECT_EQ(ui.spinZ, 0);
}

// Topology of Design hands the search the design's own rooms; a design
// without rooms is refused on the console and the search does not start.
TEST_F(MenuTest, TopologyOfDesignSearchesTheDesignsOwnRooms) {
  std::vector<int> searchedRooms;
  // Replaces the search with a recorder. One room count is stored per call, so the length of the
  // vector also tells how often a search was started.
  ui.hooks.runProgramTopologySearch = [&](const topology::TopologyProgram& p) {
    searchedRooms.push_back(p.roomCount());
  };
  building().deleteAllButBoundary();
  const std::string refused = choose(gui::MainMenu, gui::kProgramTopologyValue);
  EXPECT_NE(refused.find("no rooms"), std::string::npos) << refused;
  EXPECT_TRUE(searchedRooms.empty());

  addRoom("Study");
  unit(addRoom("Hall", 20)).kind = Hall;
  ASSERT_GE(building().addAccessway(&unit(1), &unit(2)), 0);
  choose(gui::MainMenu, gui::kProgramTopologyValue);
  EXPECT_EQ(searchedRooms, std::vector<int>{2});  // the accessway is no room
}

TEST_F(MenuTest, PerterbNudgesOnlyPlainUnits) {
  for (int k = 0; k < 6; ++k) addRoom("Plain", 10.0 * k, -5.0 * k);
  const int kinds[] = {Hall, Bedroom, Living, Service, Enclosure};
  for (int kind : kinds) unit(addRoom("Other", kind, 2 * kind)).kind = kind;
  ASSERT_GE(building().addAccessway(&unit(1), &unit(2)), 0);
  ASSERT_NE(building().boundary()->kind, Plain);  // forced around the rooms

  std::vector<std::pair<double, double>> before;
  for (int i = 0; i < building().unitCount; ++i) before.emplace_back(unit(i).x, unit(i).y);
  for (int pass = 0; pass < 3; ++pass) {
    // The limit of 2 along each axis holds per pass and is measured from here. Over three passes a
    // unit may drift up to 6 from where it began.
    std::vector<std::pair<double, double>> start;
    for (int i = 0; i < building().unitCount; ++i) start.emplace_back(unit(i).x, unit(i).y);
    choose(gui::MainMenu, gui::kPerturbValue);
    for (int i = 0; i < building().unitCount; ++i) {
      if (unit(i).kind == Plain) {
        EXPECT_LE(std::abs(unit(i).x - start[i].first), 2) << "unit " << i;
        EXPECT_LE(std::abs(unit(i).y - start[i].second), 2) << "unit " << i;
      } else {
        EXPECT_EQ(unit(i).x, start[i].first) << "unit " << i;
        EXPECT_EQ(unit(i).y, start[i].second) << "unit " << i;
      }
    }
  }
  // Compares with the positions before the first pass, each comparison adding 0 or 1. A room whose
  // nudges cancel out counts as unmoved, which is why one of the six may be missing.
  int moved = 0;
  for (int i = 0; i < building().unitCount; ++i) {
    moved += unit(i).x != before[i].first || unit(i).y != before[i].second;
  }
  EXPECT_GE(moved, 5);  // the six plain rooms, all but by chance
}

TEST_F(MenuTest, ReportsPrintTheModelsReports) {
  Building& b = building();
  const int kitchen = addRoom("Kitchen", 0, 0);
  const int bath = addRoom("Bath", 1, 1);  // overlaps the kitchen: violations to report
  b.activateObjective(b.objectives[kWastedSpaceObjective].get());
  b.activateObjective(b.objectives[kHallSizeObjective].get());
  // Pairs a menu choice with the model call whose text it should print. The lambdas capture locals
  // by reference, so the cases must not outlive this test.
  struct Case {
    const char* what;
    MenuId menu;
    int value;
    std::function<void()> report;
  };
  const Case cases[] = {
      {"objectives", gui::MainMenu, gui::kObjectiveReportValue, [&] { b.reportObjectives(); }},
      {"violations", gui::ConstraintReportMenu, gui::kViolationReportValue,
       [&] { b.reportViolations(); }},
      {"all constraints", gui::ConstraintListMenu, gui::kAllConstraintsValue,
       [&] { b.listConstraints(); }},
      {"the kitchen's", gui::ConstraintListMenu, kitchen,
       [&] { b.listConstraintsOf(&unit(kitchen)); }},
      {"the bath's", gui::ConstraintListMenu, bath, [&] { b.listConstraintsOf(&unit(bath)); }},
      {"the boundary's", gui::ConstraintListMenu, 0, [&] { b.listConstraintsOf(b.boundary()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = printed(c.report);
    // An empty report would match a choice that prints nothing, so each case must have text to
    // compare.
    ASSERT_FALSE(expected.empty());
    const int redisplays = log.redisplays;
    EXPECT_EQ(choose(c.menu, c.value), expected);
    EXPECT_EQ(log.redisplays, redisplays + 1);
  }
  // The two lists differ: the unit's holds only its own constraints.
  EXPECT_NE(printed([&] { b.listConstraints(); }),
            printed([&] { b.listConstraintsOf(&unit(kitchen)); }));
}

TEST_F(MenuTest, EveryMainMenuChoiceRedisplays) {
  addRoom("Room", 2, 2);
  for (const gui::MenuEntry& e : entries(gui::MainMenu)) {
    // Entries that open a submenu are not choices of their own. Separators stay in and are chosen
    // too.
    if (e.submenu != gui::kNoSubmenu) continue;
    SCOPED_TRACE(e.label);
    // Set anew for each entry, because a dialog opened by an earlier choice may have used up the
    // input. The end-of-input count is cleared as well, so the choices do not add up, and no exit
    // may be logged by the end.
    setConsole("\n");  // dialogs get an empty answer
    ui.endsOfInputInARow = 0;
    const int redisplays = log.redisplays;
    choose(gui::MainMenu, e.value);
    EXPECT_GT(log.redisplays, redisplays);
  }
  EXPECT_TRUE(log.exits.empty());
}

}  // namespace
}  // namespace planwright::testing
