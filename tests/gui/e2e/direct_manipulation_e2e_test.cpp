// Working on the unit under the cursor: Shift and a click selects it, Shift
// and a drag carries its outline exactly with the cursor after the wheel
// has zoomed in.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"
#include "gui/e2e/program_screen.h"

namespace planwright::e2e {
namespace {

TEST(GuiDirect, ShiftClickSelectsAUnitAndShiftDragMovesItsOutlineWithTheCursor) {
  SessionOptions options;
  options.statusTrace = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  ASSERT_TRUE(session.key("u"));
  ASSERT_TRUE(session.key("comma"));  // the boundary around it with a margin
  const std::size_t cleared = session.errorMark();
  ASSERT_TRUE(session.key("9"));  // nothing selected
  ASSERT_TRUE(session.waitForError("mouse: press z to zoom and pan", cleared));

  const std::size_t mark = session.errorMark();
  ASSERT_TRUE(session.click(1, screen::kOrigin, "shift"));
  ASSERT_TRUE(session.waitForError("|  1 Unit \u00b7 plain", mark));

  // Two steps of the wheel towards the unit at the centre, then the plan
  // settles at the new zoom.
  ASSERT_TRUE(session.click(4, screen::kOrigin));
  ASSERT_TRUE(session.click(4, screen::kOrigin));
  const auto zoomed = session.waitForScreen([](const Image& shot) {
    const auto box = boundingBox(shot, screen::white(), screen::kPlanArea);
    return box && box->width > 10 * screen::kPixelsPerFoot * 1.2;
  });
  ASSERT_TRUE(zoomed.matched) << "the wheel did not zoom in";
  const Rect before = *boundingBox(zoomed.image, screen::white(), screen::kPlanArea);

  constexpr int kDrag = 40;
  ASSERT_TRUE(session.drag(1, screen::kOrigin, {screen::kOrigin.x + kDrag, screen::kOrigin.y}, 16,
                           "shift"));
  const auto moved = session.waitForScreen([&](const Image& shot) {
    const auto box = boundingBox(shot, screen::white(), screen::kPlanArea);
    return box && box->x >= before.x + kDrag - 2;
  });
  ASSERT_TRUE(moved.matched) << "the outline did not follow the cursor";
  const Rect after = *boundingBox(moved.image, screen::white(), screen::kPlanArea);
  EXPECT_NEAR(after.x - before.x, kDrag, 2) << describe(before) << " to " << describe(after);
  EXPECT_NEAR(after.y, before.y, 2) << describe(before) << " to " << describe(after);
  EXPECT_NEAR(after.width, before.width, 2);

  // One undo step takes the whole drag back.
  const std::size_t undoMark = session.outputMark();
  ASSERT_TRUE(session.key("ctrl+z"));
  EXPECT_TRUE(session.waitForOutput("\n\nUndone: move of Unit.", undoMark));
}

}  // namespace
}  // namespace planwright::e2e
