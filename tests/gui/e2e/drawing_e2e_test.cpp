// What the window shows while a user works: a unit dragged across the plan,
// the example home in the colours of its kinds, the 3D view and back, and a
// room added from the menu.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"
#include "gui/e2e/program_screen.h"

namespace planwright::e2e {
namespace {

PixelTest either(PixelTest a, PixelTest b) {
  return [a, b](Rgb c) { return a(c) || b(c); };
}

// The pixels passing test in the band of the given width along r's four sides.
int countOnSides(const Image& shot, const PixelTest& test, Rect r, int band = 2) {
  const int top = countPixels(shot, test, {r.x, r.y, r.width, band});
  const int bottom = countPixels(shot, test, {r.x, r.bottom() - band, r.width, band});
  const int left = countPixels(shot, test, {r.x, r.y + band, band, r.height - 2 * band});
  const int right =
      countPixels(shot, test, {r.right() - band, r.y + band, band, r.height - 2 * band});
  return top + bottom + left + right;
}

TEST(GuiDrawing, DraggingTheNewUnitMovesItAcrossThePlan) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  const auto shown = session.waitForScreen(
      [](const Image& shot) { return boundingBox(shot, screen::boundaryPurple()).has_value(); });
  ASSERT_TRUE(shown.matched) << colourSummary(shown.image);
  const Rect boundary = *boundingBox(shown.image, screen::boundaryPurple());

  // The new unit is the boundary's size at the boundary's place: it shows as
  // something white (its selection outline, its label) on the boundary.
  ASSERT_TRUE(session.key("u"));
  const auto added = session.waitForScreen([&](const Image& shot) {
    return countPixels(shot, screen::white(), boundary.grownBy(2)) > 0;
  });
  ASSERT_TRUE(added.matched) << "nothing new on the boundary after u: "
                             << colourSummary(added.image);

  // One pixel of drag is one foot: 12 right and 8 up is 12 ft east, 8 ft north.
  const Point from = boundary.centre();
  const Point to{from.x + 12, from.y - 8};
  ASSERT_TRUE(session.drag(1, from, to));

  const double perFoot = boundary.width / 10.0;  // the boundary is 10 ft wide
  const Point expected{static_cast<int>(std::lround(from.x + 12 * perFoot)),
                       static_cast<int>(std::lround(from.y - 8 * perFoot))};
  const PixelTest unitPixels = either(screen::plainTeal(), screen::white());
  const auto moved = session.waitForScreen([&](const Image& shot) {
    const std::optional<Rect> unit = boundingBox(shot, unitPixels, screen::kPlanArea);
    return unit && std::abs(unit->centre().x - expected.x) <= 6 &&
           std::abs(unit->centre().y - expected.y) <= 6;
  });
  const std::optional<Rect> unit = boundingBox(moved.image, unitPixels, screen::kPlanArea);
  ASSERT_TRUE(moved.matched) << "expected the unit centred at (" << expected.x << "," << expected.y
                             << "), found " << (unit ? describe(*unit) : std::string("no unit"));
  // Moved, not resized, and the boundary stayed where it was.
  EXPECT_NEAR(unit->width, boundary.width, 4) << describe(*unit);
  EXPECT_NEAR(unit->height, boundary.height, 4) << describe(*unit);
  const std::optional<Rect> boundaryAfter = boundingBox(moved.image, screen::boundaryPurple());
  ASSERT_TRUE(boundaryAfter);
  EXPECT_EQ(describe(*boundaryAfter), describe(boundary));
  // The unit being dragged is the selected one, outlined in white.
  const int perimeter = 2 * (unit->width + unit->height);
  EXPECT_GE(countOnSides(moved.image, screen::white(), *unit), perimeter / 2)
      << "the selected unit has no white outline; its sides hold "
      << countOnSides(moved.image, screen::plainTeal(), *unit) << " plain-unit pixels and "
      << countOnSides(moved.image, screen::white(), *unit) << " white ones";
}

TEST(GuiDrawing, TheExampleHomeShowsEachKindInItsColour) {
  GuiSession session(SessionOptions{/*exampleDesign=*/true});
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.key("e"));
  ASSERT_TRUE(session.waitForOutput("\n\nPress 'o' to optimize.\nPress 'h' to view connections."));
  const auto loaded = session.waitForScreen([](const Image& shot) {
    return countPixels(shot, screen::bedroomBlue()) > 200 &&
           countPixels(shot, screen::serviceGreen()) > 200;
  });
  ASSERT_TRUE(loaded.matched) << "no bedrooms and service rooms after e: "
                              << colourSummary(loaded.image);
  const Rect site = *boundingBox(loaded.image, screen::boundaryPurple());
  // The default hall display mode leaves the living room's body out, but
  // not its outline: where it is still shows.
  const auto outlined = session.waitForScreen(
      [](const Image& s) { return countPixels(s, screen::livingRed()) > 200; });
  EXPECT_TRUE(outlined.matched) << colourSummary(outlined.image);

  // As every hall display mode does.
  Image shot;
  bool redShown = false;
  for (int press = 0; press < 7 && !redShown; ++press) {
    ASSERT_TRUE(session.key("h"));
    const auto next = session.waitForScreen(
        [](const Image& s) { return countPixels(s, screen::livingRed()) > 200; },
        std::chrono::seconds(8));
    shot = next.image;
    redShown = next.matched;
  }
  ASSERT_TRUE(redShown) << "no hall display mode shows the living room: " << colourSummary(shot);

  // The example's living room is in the south-west; its bedrooms are in the
  // north; its bath (north) and kitchen (south-east) are service rooms.
  const Point middle = site.centre();
  const Rect red = *boundingBox(shot, screen::livingRed());
  EXPECT_LT(red.x, middle.x) << describe(red) << " in the site " << describe(site);
  EXPECT_GE(red.y, middle.y - 4) << describe(red) << " in the site " << describe(site);
  const std::optional<Rect> blue = boundingBox(shot, screen::bedroomBlue());
  ASSERT_TRUE(blue);
  EXPECT_LE(blue->bottom(), middle.y + 4) << describe(*blue) << " in the site " << describe(site);
  const Rect southEast{middle.x, middle.y, site.right() - middle.x, site.bottom() - middle.y};
  const Rect north{site.x, site.y, site.width, middle.y - site.y};
  EXPECT_GT(countPixels(shot, screen::serviceGreen(), southEast), 200);
  EXPECT_GT(countPixels(shot, screen::serviceGreen(), north), 100);
}

TEST(GuiDrawing, BoxesRotateInto3DAndPlanViewBringsThePlanBack) {
  GuiSession session(SessionOptions{/*exampleDesign=*/true});
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.key("e"));
  ASSERT_TRUE(session.waitForOutput("Press 'h' to view connections."));
  const auto outlines = session.waitForScreen(
      [](const Image& shot) { return countPixels(shot, screen::bedroomBlue()) > 200; });
  ASSERT_TRUE(outlines.matched) << colourSummary(outlines.image);
  const Rect site = *boundingBox(outlines.image, screen::boundaryPurple());
  const int siteArea = site.width * site.height;

  // Four presses of f: outlines, floors, walls, floors and walls, boxes.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(session.key("f"));
  const auto boxes = session.waitForScreen([&](const Image& shot) {
    return countPixels(shot, screen::notBlack(), site) > siteArea * 6 / 10;
  });
  ASSERT_TRUE(boxes.matched) << "the plan is not filled in box mode: "
                             << colourSummary(boxes.image);
  const Image boxPlan = boxes.image;

  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("r"));
  ASSERT_TRUE(session.waitForOutput("\n\nRotate Mode On.", mark));
  ASSERT_TRUE(session.drag(1, {300, 300}, {300, 360}));
  const auto rotated = session.waitForScreen(
      [&](const Image& shot) { return shareDiffering(shot, boxPlan) > 0.05; });
  ASSERT_TRUE(rotated.matched) << "the view did not turn: "
                               << shareDiffering(rotated.image, boxPlan) << " of it changed";
  const Image& view = rotated.image;
  const int windowArea = view.width() * view.height();
  EXPECT_GT(countPixels(view, screen::notBlack()), windowArea / 5) << colourSummary(view);
  EXPECT_GT(countPixels(view, screen::bedroomBlue()), 1000) << colourSummary(view);
  EXPECT_GT(countPixels(view, screen::serviceGreen()), 1000) << colourSummary(view);

  const std::size_t planMark = session.outputMark();
  ASSERT_TRUE(session.key("p"));
  EXPECT_TRUE(session.waitForOutput("\n\nPlan view.", planMark));
  const auto plan = session.waitForScreen(
      [&](const Image& shot) { return shareDiffering(shot, boxPlan) < 0.01; });
  EXPECT_TRUE(plan.matched) << shareDiffering(plan.image, boxPlan)
                            << " of the window differs from the plan before turning";
}

TEST(GuiDrawing, MenuAddsADefaultBedroomInBlue) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  const auto empty = session.waitForScreen(
      [](const Image& shot) { return boundingBox(shot, screen::boundaryPurple()).has_value(); });
  ASSERT_TRUE(empty.matched) << colourSummary(empty.image);
  ASSERT_EQ(countPixels(empty.image, screen::bedroomBlue()), 0) << colourSummary(empty.image);

  constexpr int kAddUnit = 2;
  constexpr int kDefaultBedroom = 6;
  ASSERT_TRUE(session.chooseFromMenu(kAddUnit, kDefaultBedroom));
  // Filled floors, so the room shows in its colour whatever outlines it.
  ASSERT_TRUE(session.key("f"));
  const auto added = session.waitForScreen(
      [](const Image& shot) { return countPixels(shot, screen::bedroomBlue()) > 2000; });
  EXPECT_TRUE(added.matched) << "no bedroom floor on screen: " << colourSummary(added.image);
}

}  // namespace
}  // namespace planwright::e2e
