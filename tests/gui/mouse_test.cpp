// Mouse drags: moving and resizing the selected unit, and zooming, panning
// and rotating the view when no unit is selected.
#include <string>
#include <utility>
#include <vector>

#include "gui/mouse.h"
#include "gui_fixtures.h"

namespace planwright::testing {
namespace {

using gui::LeftButton;
using gui::MiddleButton;
using gui::MouseButton;
using gui::RightButton;
using Nav = gui::NavigationMode;

// A window pixel. y grows downwards, so a smaller y is farther up the screen and, in the start-up
// view, farther north on the plan.
struct Point {
  int x, y;
};

// The geometry of one unit, to compare before and after.
struct Place {
  // (x, y) is the reference point, and the four extents are distances from it to the sides. They
  // need not be equal, so the reference point is not always the centre.
  double x, y, east, west, north, south;
  // Compares exactly, with no tolerance. That works because the tests that use it stick to whole
  // feet and whole pixels.
  bool operator==(const Place& o) const {
    return x == o.x && y == o.y && east == o.east && west == o.west && north == o.north &&
           south == o.south;
  }
};

// GoogleTest finds this by its name and argument type, and uses it to show both places when a
// comparison fails.
void PrintTo(const Place& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ") e" << p.east << " w" << p.west << " n" << p.north << " s"
      << p.south;
}

// distance is a running total that lasts from one motion to the next, while the pan and spin
// values hold only what the latest motion asked for.
struct Camera {
  float distance, panX, panY, spinX, spinY, spinZ;
};

// Feeds button and motion events straight to the handlers, then reads the results from the units
// and from ui, so no window is needed.
class MouseTest : public FrontEndTest {
 protected:
  void select(int i) {
    // Clearing comes first because it also ends the navigation mode; the index is then set
    // directly, without going through a click.
    gui::clearSelection(ui);
    ui.selectedUnit = i;
  }
  // Presses the button at the first point, moves through the others, and
  // releases it at the last.
  void drag(MouseButton button, std::vector<Point> path, bool shift = false) {
    // The path must hold at least one point, since front() and back() are undefined on an empty
    // vector. A path of a single point is a plain click: a press and a release with no motion
    // between them.
    gui::mouseButton(ui, button, true, path.front().x, path.front().y, shift);
    // Starts at 1 because the press has already reported the first point.
    for (size_t k = 1; k < path.size(); ++k) gui::mouseMotion(ui, path[k].x, path[k].y);
    gui::mouseButton(ui, button, false, path.back().x, path.back().y, shift);
  }
  // The plan point under a window pixel.
  gui::PlanPoint at(Point p) { return *gui::planPointAt(gui::cameraView(ui), p.x, p.y); }
  Place place(int i) {
    const Unit& u = unit(i);
    return {u.x, u.y, u.eastExtent, u.westExtent, u.northExtent, u.southExtent};
  }
  // The places are in unit order, so a unit's index also finds its place in the result.
  std::vector<Place> places() {
    std::vector<Place> all;
    for (int i = 0; i < building().unitCount; ++i) all.push_back(place(i));
    return all;
  }
  Camera camera() const {
    return {ui.cameraDistance, ui.panX, ui.panY, ui.spinX, ui.spinY, ui.spinZ};
  }
  // Allows only float rounding, so an increment expected to be 0 must really have been cleared or
  // never set.
  void expectCamera(const Camera& expected) {
    EXPECT_FLOAT_EQ(ui.cameraDistance, expected.distance);
    EXPECT_FLOAT_EQ(ui.panX, expected.panX);
    EXPECT_FLOAT_EQ(ui.panY, expected.panY);
    EXPECT_FLOAT_EQ(ui.spinX, expected.spinX);
    EXPECT_FLOAT_EQ(ui.spinY, expected.spinY);
    EXPECT_FLOAT_EQ(ui.spinZ, expected.spinZ);
  }
};

// One pixel moves the unit one foot. From (3, 4), the first motion adds (4, 4) and the second (6,
// 3), which gives (13, 11).
TEST_F(MouseTest, LeftDragMovesTheSelectedUnit) {
  const int room = addRoom("Room", 3, 4);
  const int other = addRoom("Other", 20, 20);
  select(room);
  const std::vector<Place> before = places();
  // Right 10 and up 7 on the screen, in two moves.
  drag(LeftButton, {{100, 100}, {104, 96}, {110, 93}});
  EXPECT_EQ(place(room), (Place{13, 11, 5, 5, 5, 5}));
  EXPECT_EQ(place(kBoundary), before[kBoundary]);
  EXPECT_EQ(place(other), before[other]);
  expectCamera({gui::kStartCameraDistance, 0, 0, 0, 0, 0});

  // Down the screen is south.
  drag(LeftButton, {{50, 50}, {45, 62}});
  // 5 px left and 12 px down: 13 - 5 = 8 and 11 - 12 = -1.
  EXPECT_EQ(place(room), (Place{8, -1, 5, 5, 5, 5}));
}

TEST_F(MouseTest, GroupModeMovesTheUnitsForcedInside) {
  struct Case {
    bool groupMode;
    bool innerMoves;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.groupMode ? "group mode" : "no group mode");
    Building& b = building();
    // Each pass builds its rooms afresh, so neither positions nor constraints carry over from the
    // other mode.
    b.deleteAllButBoundary();
    const int outer = addRoom("Outer", 0, 0);
    const int inner = addRoom("Inner", 1, 2);
    const int elsewhere = addRoom("Elsewhere", 30, 0);
    const int insideElsewhere = addRoom("Inside elsewhere", 31, 1);
    // The first unit is the one forced inside the second, so here inner belongs to outer.
    ASSERT_TRUE(b.constraintType(kForceInsideType)->apply(&unit(inner), &unit(outer)));
    ASSERT_TRUE(
        b.constraintType(kForceInsideType)->apply(&unit(insideElsewhere), &unit(elsewhere)));
    ui.groupMode = c.groupMode;
    select(outer);
    const std::vector<Place> before = places();
    drag(LeftButton, {{0, 0}, {6, -4}});
    EXPECT_EQ(place(outer), (Place{6, 4, 5, 5, 5, 5}));
    // Inner gets the same shift as outer, 6 east and 4 north: (1, 2) becomes (7, 6).
    const Place innerMoved = {7, 6, 5, 5, 5, 5};
    EXPECT_EQ(place(inner), c.innerMoves ? innerMoved : before[inner]);
    // The boundary holds the dragged unit; it does not follow it.
    EXPECT_EQ(place(kBoundary), before[kBoundary]);
    EXPECT_EQ(place(elsewhere), before[elsewhere]);
    // This unit is also forced inside another, but that one is not being dragged, so group mode
    // must leave it alone.
    EXPECT_EQ(place(insideElsewhere), before[insideElsewhere]);
  }
}

TEST_F(MouseTest, AccesswaysOfADraggedUnitCollapseBetweenTheirEnds) {
  for (int accesswayMode : {0, 1}) {
    SCOPED_TRACE("accessway mode " + std::to_string(accesswayMode));
    Building& b = building();
    b.deleteAllButBoundary();
    const int a = addRoom("A", 0, 0);
    const int c = addRoom("C", 20, 0);
    const int d = addRoom("D", 20, 30);
    // Unequal extents put C's centre 2 ft east of its reference point: the edges are at 15 and 29.
    // A midpoint taken from reference points would give x = 15 instead of the 16 expected below.
    unit(c).eastExtent = 9;  // centre at (22, 0)
    unit(c).westExtent = 5;
    const int joined = b.addAccessway(&unit(a), &unit(c));
    const int notJoined = b.addAccessway(&unit(c), &unit(d));
    // The results index units below, so a negative one has to end the test here.
    ASSERT_GE(joined, 0);
    ASSERT_GE(notJoined, 0);
    for (int w : {joined, notJoined}) {
      // Both accessways start away from any midpoint and with some size, so a collapse can't be
      // mistaken for the starting state.
      unit(w).x = 7;
      unit(w).y = 1;
      unit(w).eastExtent = unit(w).westExtent = unit(w).northExtent = unit(w).southExtent = 2;
    }
    ui.accesswayMode = accesswayMode;
    select(a);
    const std::vector<Place> before = places();
    drag(LeftButton, {{10, 10}, {20, 16}});  // A to (10, -6)
    EXPECT_EQ(place(a), (Place{10, -6, 5, 5, 5, 5}));
    // Midway between A's centre (10, -6) and C's (22, 0).
    const Place collapsed = {16, -3, 0, 0, 0, 0};
    EXPECT_EQ(place(joined), accesswayMode == 0 ? collapsed : before[joined]);
    // Neither of its ends is the dragged unit, so it keeps its place in both modes.
    EXPECT_EQ(place(notJoined), before[notJoined]);
    EXPECT_EQ(place(c), before[c]);
  }
}

TEST_F(MouseTest, RightDragResizesAboutTheReferencePoint) {
  // dx is added to both the east and west extents, and up to both north and south. An axis is left
  // as it was if its total would fall below zero, and the other axis still changes. A single
  // extent may go negative: 1 and 9 with dx = -4 become -3 and 5, still 2 ft wide, but with dx =
  // -6 they would total -2, so they stay 1 and 9.
  struct Case {
    const char* what;
    double east, west, north, south;  // before
    int dx, up;
    Place after;
  };
  const Case cases[] = {
      {"grow", 5, 5, 5, 5, 3, 2, {4, 6, 8, 8, 7, 7}},
      {"shrink", 5, 5, 5, 5, -4, -1, {4, 6, 1, 1, 4, 4}},
      {"down to nothing", 5, 5, 5, 5, -5, -5, {4, 6, 0, 0, 0, 0}},
      {"too narrow", 5, 5, 5, 5, -6, 2, {4, 6, 5, 5, 7, 7}},
      {"too short", 5, 5, 5, 5, 1, -7, {4, 6, 6, 6, 5, 5}},
      {"both too small", 5, 5, 5, 5, -9, -9, {4, 6, 5, 5, 5, 5}},
      {"off centre", 1, 9, 2, 6, -4, -3, {4, 6, -3, 5, -1, 3}},
      {"off centre, too narrow", 1, 9, 2, 6, -6, 1, {4, 6, 1, 9, 3, 7}},
  };
  const int room = addRoom("Room", 4, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unit& u = unit(room);
    u.x = 4;
    u.y = 6;
    u.eastExtent = c.east;
    u.westExtent = c.west;
    u.northExtent = c.north;
    u.southExtent = c.south;
    select(room);
    const Place boundary = place(kBoundary);
    // up is subtracted because screen rows count downwards.
    drag(RightButton, {{200, 200}, {200 + c.dx, 200 - c.up}});
    EXPECT_EQ(place(room), c.after);
    EXPECT_EQ(place(kBoundary), boundary);
    expectCamera({gui::kStartCameraDistance, 0, 0, 0, 0, 0});
  }
}

TEST_F(MouseTest, DragsWithoutASelectionMoveTheView) {
  struct Case {
    const char* what;
    gui::NavigationMode mode;
    MouseButton button;
    Point from, to;
    Camera after;
  };
  constexpr float d0 = gui::kStartCameraDistance;
  // In zoom/pan mode, the left button takes the horizontal travel off the distance and ignores the
  // vertical, while the right button pans by both. In rotate mode, the left button turns about x
  // by the vertical travel and about y by the horizontal, and the right button rolls about z by
  // the horizontal alone.
  const Case cases[] = {
      {"zoom in", Nav::ZoomPan, LeftButton, {100, 100}, {112, 130}, {d0 - 12, 0, 0, 0, 0, 0}},
      {"zoom out", Nav::ZoomPan, LeftButton, {100, 100}, {93, 90}, {d0 + 7, 0, 0, 0, 0, 0}},
      {"pan", Nav::ZoomPan, RightButton, {100, 100}, {112, 95}, {d0, 12, 5, 0, 0, 0}},
      {"pan south-west", Nav::ZoomPan, RightButton, {100, 100}, {97, 104}, {d0, -3, -4, 0, 0, 0}},
      {"turn", Nav::Rotate, LeftButton, {100, 100}, {109, 104}, {d0, 0, 0, 4, 9, 0}},
      {"turn back", Nav::Rotate, LeftButton, {100, 100}, {95, 98}, {d0, 0, 0, -2, -5, 0}},
      {"roll", Nav::Rotate, RightButton, {100, 100}, {108, 140}, {d0, 0, 0, 0, 0, 8}},
      {"none, left", Nav::None, LeftButton, {100, 100}, {120, 70}, {d0, 0, 0, 0, 0, 0}},
      {"none, right", Nav::None, RightButton, {100, 100}, {120, 70}, {d0, 0, 0, 0, 0, 0}},
  };
  addRoom("Room", 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the mode is set, because clearing the selection resets it.
    gui::clearSelection(ui);
    ui.navigationMode = c.mode;
    // The distance adds up over motions and would carry into the next case. The pan and spin
    // values need no reset, as each motion overwrites them.
    ui.cameraDistance = d0;
    const std::vector<Place> before = places();
    gui::mouseButton(ui, c.button, true, c.from.x, c.from.y);
    gui::mouseMotion(ui, c.to.x, c.to.y);
    expectCamera(c.after);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(ui.navigationMode, c.mode);
    gui::mouseButton(ui, c.button, false, c.to.x, c.to.y);
  }
}

TEST_F(MouseTest, EachMotionReplacesTheIncrements) {
  gui::clearSelection(ui);
  ui.navigationMode = Nav::ZoomPan;
  gui::mouseButton(ui, RightButton, true, 10, 10);
  gui::mouseMotion(ui, 15, 7);
  gui::mouseMotion(ui, 16, 9);
  // Only the second motion counts: 1 px right and 2 px down. Summed increments would give (6, 1).
  expectCamera({gui::kStartCameraDistance, 1, -2, 0, 0, 0});
  // Both buttons: the pan of this move and the zoom so far.
  gui::mouseButton(ui, LeftButton, true, 16, 9);
  gui::mouseMotion(ui, 20, 9);
  gui::mouseMotion(ui, 23, 8);
  // The zoom adds up both motions, 4 + 3 = 7, but the pan is that of the last one alone, 3 right
  // and 1 up.
  expectCamera({gui::kStartCameraDistance - 7, 3, 1, 0, 0, 0});
  gui::mouseButton(ui, RightButton, false, 23, 8);
  gui::mouseMotion(ui, 24, 8);
  // With the right button up, the next motion sets the pan back to zero, while the left button
  // still zooms by one more.
  expectCamera({gui::kStartCameraDistance - 8, 0, 0, 0, 0, 0});
  gui::mouseButton(ui, LeftButton, false, 24, 8);

  ui.navigationMode = Nav::Rotate;
  gui::mouseButton(ui, LeftButton, true, 0, 0);
  gui::mouseMotion(ui, 6, 4);
  gui::mouseMotion(ui, 8, 3);
  // The last motion went 2 right and 1 up, and a move up turns negatively about x. The distance
  // keeps the zoom from before the mode change.
  expectCamera({gui::kStartCameraDistance - 8, 0, 0, -1, 2, 0});
  gui::mouseButton(ui, LeftButton, false, 8, 3);
  gui::mouseButton(ui, RightButton, true, 8, 3);
  gui::mouseMotion(ui, 12, 3);
  gui::mouseMotion(ui, 11, 3);
  // The roll is that of the last motion, 12 to 11, and the turn left by the other button is gone.
  expectCamera({gui::kStartCameraDistance - 8, 0, 0, 0, 0, -1});
}

TEST_F(MouseTest, TheMiddleButtonIsIgnored) {
  const int room = addRoom("Room", 2, 2);
  gui::mouseButton(ui, MiddleButton, true, 40, 50);
  EXPECT_FALSE(ui.leftButtonDown);
  EXPECT_FALSE(ui.rightButtonDown);
  // A press normally records the pointer, so the untouched zeros show that this one was dropped
  // entirely.
  EXPECT_EQ(ui.lastMouseX, 0);
  EXPECT_EQ(ui.lastMouseY, 0);

  // It neither ends nor restarts a drag of another button.
  select(room);
  gui::mouseButton(ui, LeftButton, true, 10, 10);
  gui::mouseButton(ui, MiddleButton, true, 90, 90);
  gui::mouseButton(ui, MiddleButton, false, 90, 90);
  EXPECT_TRUE(ui.leftButtonDown);
  gui::mouseMotion(ui, 13, 8);
  // Measured from the left press at (10, 10): 3 right and 2 up. Had the middle press moved the
  // recorded pointer to (90, 90), the room would have jumped to (-75, 84).
  EXPECT_EQ(place(room), (Place{5, 4, 5, 5, 5, 5}));
  // Only the motion asks for a frame; presses and releases do not.
  EXPECT_EQ(log.redisplays, 1);
}

TEST_F(MouseTest, MotionsRecordThePointerAndAskForAFrame) {
  gui::clearSelection(ui);
  ui.navigationMode = Nav::ZoomPan;
  const std::vector<Place> before = places();
  // No button held: nothing but the pointer and the frame.
  const Point moves[] = {{5, 6}, {-3, 40}, {300, 2}};
  int count = 0;
  // The handler records positions as they come, including a negative one left of the window.
  for (const Point& p : moves) {
    gui::mouseMotion(ui, p.x, p.y);
    ++count;
    EXPECT_EQ(ui.lastMouseX, p.x);
    EXPECT_EQ(ui.lastMouseY, p.y);
    EXPECT_EQ(log.redisplays, count);
  }
  expectCamera({gui::kStartCameraDistance, 0, 0, 0, 0, 0});
  EXPECT_EQ(places(), before);

  gui::mouseButton(ui, LeftButton, true, 70, 80);
  EXPECT_TRUE(ui.leftButtonDown);
  EXPECT_EQ(ui.lastMouseX, 70);
  EXPECT_EQ(ui.lastMouseY, 80);
  gui::mouseMotion(ui, 72, 81);
  EXPECT_EQ(ui.lastMouseX, 72);
  EXPECT_EQ(ui.lastMouseY, 81);
  // One more than before the press, so the press itself asked for no frame.
  EXPECT_EQ(log.redisplays, count + 1);
  gui::mouseButton(ui, LeftButton, false, 72, 81);
  EXPECT_FALSE(ui.leftButtonDown);
}

// Shift: the unit under the cursor, whatever is selected, and whatever the
// zoom: a click selects it, a left drag carries it with the cursor.
TEST_F(MouseTest, ShiftClickSelectsAndShiftDragMovesTheUnitUnderTheCursor) {
  const int kitchen = addRoom("Kitchen", 0, 0);
  const int living = addRoom("Living", 25, 0);
  // The pixel used below lies on the kitchen at both distances: about 1 ft from its centre at 80,
  // and about 0.4 ft at 30.
  for (const float distance : {80.0f, 30.0f}) {
    SCOPED_TRACE(distance);
    ui.cameraDistance = distance;
    // Selects the other room first, so the click has to override an existing selection.
    select(living);
    const Point onKitchen{310, 290};
    drag(LeftButton, {onKitchen}, true);
    EXPECT_EQ(ui.selectedUnit, kitchen);
    EXPECT_EQ(ui.navigationMode, Nav::None);
    EXPECT_EQ(place(living).x, 25) << "a click moves nothing";

    select(living);
    const Place before = place(kitchen);
    // Both ends are worked out before the drag. The 40 px between them are about 3.9 ft at
    // distance 80 but 1.5 ft at 30, so a drag of one foot per pixel would fail here.
    const gui::PlanPoint from = at(onKitchen), to = at({350, 250});
    // Read after the click above, so that only the drag is counted.
    const int undos = ui.history.undoCount();
    drag(LeftButton, {onKitchen, {330, 270}, {350, 250}}, true);
    EXPECT_EQ(ui.selectedUnit, kitchen);
    EXPECT_NEAR(place(kitchen).x - before.x, to.x - from.x, 1e-9);
    EXPECT_NEAR(place(kitchen).y - before.y, to.y - from.y, 1e-9);
    EXPECT_EQ(place(living).x, 25) << "the selected unit is not the one dragged";
    EXPECT_EQ(ui.history.undoCount(), undos + 1) << "one drag, one undo step";
    unit(kitchen).x = unit(kitchen).y = 0;
  }
}

// Shift and the right button: the edge nearest the cursor follows it, the
// opposite one stays.
TEST_F(MouseTest, ShiftRightDragMovesTheNearestEdge) {
  const int room = addRoom("Room", 0, 0);  // 10 ft square about the origin
  const Point eastEdge{300 + 45, 300};     // 4.4 ft east: its east third
  const gui::PlanPoint from = at(eastEdge), to = at({eastEdge.x + 30, eastEdge.y + 50});
  drag(RightButton, {eastEdge, {eastEdge.x + 30, eastEdge.y + 50}}, true);
  EXPECT_EQ(ui.selectedUnit, room);
  // 30 px are about 2.9 ft here, which puts the edge near 7.9. The 50 px of downward travel change
  // nothing, because an edge grip follows the cursor along one axis only.
  EXPECT_NEAR(unit(room).eastEdge(), 5 + (to.x - from.x), 1e-9);
  EXPECT_DOUBLE_EQ(unit(room).westEdge(), -5);
  EXPECT_DOUBLE_EQ(unit(room).northEdge(), 5);
  EXPECT_DOUBLE_EQ(unit(room).southEdge(), -5);
}

TEST_F(MouseTest, ShiftOnNothingSelectsNothingAndUnshiftedDragsAreAsBefore) {
  const int room = addRoom("Room", 0, 0);
  // About 27 ft west and north of the plan's origin.
  drag(LeftButton, {{20, 20}}, true);  // outside the boundary
  EXPECT_EQ(ui.selectedUnit, -1);
  select(room);
  // Starts from the same empty spot: without Shift the selected unit moves wherever the cursor is,
  // and by pixels instead of plan distance. With Shift, 10 px would be about 1 ft.
  drag(LeftButton, {{20, 20}, {30, 20}});  // one foot per pixel
  EXPECT_DOUBLE_EQ(unit(room).x, 10);
}

TEST_F(MouseTest, ArrowKeysNudgeTheSelectedUnitEachAnUndoStep) {
  const int room = addRoom("Room", 0, 0);
  // The last argument chooses the step: false moves the unit 1 ft, true 0.1 ft.
  gui::arrowKeyPressed(ui, gui::ArrowKey::Left, false);  // nothing selected: nothing moves
  EXPECT_DOUBLE_EQ(unit(room).x, 0);
  select(room);
  gui::arrowKeyPressed(ui, gui::ArrowKey::Right, false);
  gui::arrowKeyPressed(ui, gui::ArrowKey::Up, true);
  gui::arrowKeyPressed(ui, gui::ArrowKey::Up, true);
  EXPECT_DOUBLE_EQ(unit(room).x, 1);
  EXPECT_NEAR(unit(room).y, 0.2, 1e-12);
  // One step for each press that moved the room; the press with nothing selected leaves none.
  EXPECT_EQ(ui.history.undoCount(), 3);
}

// The wheel brings the eye closer, and the point under the cursor stays
// under it.
TEST_F(MouseTest, TheWheelZoomsAboutTheCursor) {
  const Point cursor{450, 120};
  const gui::PlanPoint before = at(cursor);
  // A notch of the wheel comes as a press and a release. Only one of the two may zoom, or the
  // distance would shrink twice.
  gui::mouseButton(ui, gui::WheelUp, true, cursor.x, cursor.y);
  gui::mouseButton(ui, gui::WheelUp, false, cursor.x, cursor.y);
  EXPECT_FLOAT_EQ(ui.cameraDistance, 80 * 0.9f);
  EXPECT_NEAR(at(cursor).x, before.x, 1e-4);
  EXPECT_NEAR(at(cursor).y, before.y, 1e-4);
  gui::mouseButton(ui, gui::WheelDown, true, cursor.x, cursor.y);
  // A notch down undoes a notch up, 72 / 0.9 = 80. Multiplying by 1.1 would give 79.2.
  EXPECT_NEAR(ui.cameraDistance, 80, 1e-4);
  EXPECT_NEAR(at(cursor).x, before.x, 1e-4);
}

}  // namespace
}  // namespace planwright::testing
