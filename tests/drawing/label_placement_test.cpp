// Room labels: inside their rooms, never over one another, shrunk or left
// out when they do not fit.
#include "drawing/label_placement.h"

#include <gtest/gtest.h>

namespace planwright::drawing {
namespace {

// Every character 0.6 of the font size wide, lines as high as the size.
TextSize fixedWidth(const std::string& text, double size) {
  return {0.6 * size * static_cast<double>(text.size()), size, 0.8 * size};
}

const LabelSizes kSizes = {10, 5, 0.8, 1};

LabelRequest request(int unit, PageBox room, std::vector<std::string> lines) {
  return {unit, room, std::move(lines)};
}

TEST(LabelPlacement, ARoomWithSpaceGetsItsWholeLabelAtFullSizeInItsMiddle) {
  const auto placed =
      placeLabels({request(3, {0, 0, 200, 100}, {"Kitchen", "300 sq. ft."})}, fixedWidth, kSizes);
  ASSERT_EQ(placed.size(), 1u);
  const PlacedLabel& label = placed[0];
  EXPECT_EQ(label.unit, 3);
  ASSERT_EQ(label.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(label.lines[0].fontSize, 10);
  EXPECT_DOUBLE_EQ(label.lines[1].fontSize, 8);
  EXPECT_NEAR(label.box.centreX(), 100, 1e-9);
  EXPECT_NEAR(label.box.centreY(), 50, 1e-9);
  // The second line below the first.
  EXPECT_GT(label.lines[1].baselineY, label.lines[0].baselineY);
}

struct FitCase {
  const char* label;
  PageBox room;
  std::size_t lines;   // 0: left out
  double largestSize;  // of the first line, when placed
  double smallestSize;
};

TEST(LabelPlacement, ShrinksThenDropsTheAreaThenLeavesTheLabelOut) {
  // "Kitchen" is 7 characters, "300 sq. ft." 11 (at 0.8 of the size).
  const FitCase cases[] = {
      {"wide and tall", {0, 0, 200, 100}, 2, 10, 10},
      {"narrow: shrunk", {0, 0, 50, 100}, 2, 9.9, 5},
      {"low: the name alone", {0, 0, 200, 8}, 1, 6, 5},
      {"tiny: nothing", {0, 0, 10, 5}, 0, 0, 0},
  };
  for (const FitCase& c : cases) {
    const auto placed =
        placeLabels({request(1, c.room, {"Kitchen", "300 sq. ft."})}, fixedWidth, kSizes);
    ASSERT_EQ(placed.size(), c.lines == 0 ? 0u : 1u) << c.label;
    if (c.lines == 0) continue;
    const PlacedLabel& label = placed[0];
    EXPECT_EQ(label.lines.size(), c.lines) << c.label;
    EXPECT_LE(label.lines[0].fontSize, c.largestSize) << c.label;
    EXPECT_GE(label.lines[0].fontSize, c.smallestSize) << c.label;
    EXPECT_TRUE(c.room.inset(kSizes.padding).contains(label.box)) << c.label;
  }
}

TEST(LabelPlacement, OverlappingRoomsNeverGetOverlappingLabels) {
  // Three rooms on one spot (a clash the optimizer has not resolved yet) and
  // one beside them.
  const std::vector<LabelRequest> requests = {
      request(1, {0, 0, 100, 60}, {"Living Room", "368 sq. ft."}),
      request(2, {10, 5, 110, 65}, {"Kitchen", "300 sq. ft."}),
      request(3, {0, 0, 100, 60}, {"Bath", "120 sq. ft."}),
      request(4, {200, 0, 300, 60}, {"Hall", "128 sq. ft."}),
  };
  const auto placed = placeLabels(requests, fixedWidth, kSizes);
  ASSERT_GE(placed.size(), 2u);
  EXPECT_EQ(placed.front().unit, 1) << "the first request wins";
  EXPECT_EQ(placed.back().unit, 4) << "a room of its own keeps its label";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(
        requests[static_cast<std::size_t>(placed[i].unit - 1)].room.contains(placed[i].box));
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(placed[i].box.overlaps(placed[j].box))
          << placed[i].unit << " and " << placed[j].unit;
    }
  }
}

}  // namespace
}  // namespace planwright::drawing
