// The genome's text picture, character for character.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "topology/building_genome.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

// Rooms 0 to 20 along y = 0, room 21 on room 0's point (only 0 shows in the
// grid), room 22 outside the grid (only in the list).
const char* const kExpectedPicture =
    "   N S E W 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 \n"
    "N[ * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "S[ * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "E[ * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "W[ * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "0[ * * * * * 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 1 0 0 ]\n"
    "1[ * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "2[ * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "3[ * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "4[ * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "5[ * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "6[ * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "7[ * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "8[ * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "9[ * * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "10[ * * * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "11[ * * * * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 0 ]\n"
    "12[ * * * * * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 0 ]\n"
    "13[ * * * * * * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 0 ]\n"
    "14[ * * * * * * * * * * * * * * * * * * * 0 0 0 0 0 0 0 0 ]\n"
    "15[ * * * * * * * * * * * * * * * * * * * * 0 0 0 0 0 0 0 ]\n"
    "16[ * * * * * * * * * * * * * * * * * * * * * 0 0 0 0 0 0 ]\n"
    "17[ * * * * * * * * * * * * * * * * * * * * * * 0 0 0 0 0 ]\n"
    "18[ * * * * * * * * * * * * * * * * * * * * * * * 0 0 0 0 ]\n"
    "19[ * * * * * * * * * * * * * * * * * * * * * * * * 0 0 0 ]\n"
    "20[ * * * * * * * * * * * * * * * * * * * * * * * * * 0 0 ]\n"
    "21[ * * * * * * * * * * * * * * * * * * * * * * * * * * 0 ]\n"
    "22[ * * * * * * * * * * * * * * * * * * * * * * * * * * * ]\n"
    "\n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "* * * * * * * * * * * * * * * * * * * * * \n"
    "\n"
    "(-10, 0)\n"
    "(-9, 0)\n"
    "(-8, 0)\n"
    "(-7, 0)\n"
    "(-6, 0)\n"
    "(-5, 0)\n"
    "(-4, 0)\n"
    "(-3, 0)\n"
    "(-2, 0)\n"
    "(-1, 0)\n"
    "(0, 0)\n"
    "(1, 0)\n"
    "(2, 0)\n"
    "(3, 0)\n"
    "(4, 0)\n"
    "(5, 0)\n"
    "(6, 0)\n"
    "(7, 0)\n"
    "(8, 0)\n"
    "(9, 0)\n"
    "(10, 0)\n"
    "(-10, 0)\n"
    "(11, 5)\n";

BuildingGenome pictureGenome() {
  BuildingGenome g = testing::plainGenome();
  // The grid runs from -10 to 10 both ways, so r - 10 puts one room in each of its 21 columns,
  // room 0 at the left edge and room 20 at the right.
  for (int r = 0; r <= 20; ++r) testing::place(g, r, {r - 10, 0});
  testing::place(g, 21, {-10, 0});
  testing::place(g, 22, {11, 5});
  return g;
}

TEST(GenomePictureTest, FreshGenomeMatchesTheExpectedText) {
  std::ostringstream out;
  EXPECT_EQ(pictureGenome().write(out), 0);
  EXPECT_EQ(out.str(), kExpectedPicture);
}

TEST(GenomePictureTest, AConnectionShowsInTheLowerNodesLine) {
  BuildingGenome g = pictureGenome();
  testing::connect(g, kEastWall, 7);
  testing::connect(g, 19, 21);
  std::ostringstream out;
  g.write(out);
  const std::string text = out.str();
  // After the four stars for the walls come rooms 0 to 6 as zeros, then the 1 for room 7. The
  // search stops at room 8 and leaves the rest of the line unchecked.
  EXPECT_NE(text.find("E[ * * * * 0 0 0 0 0 0 0 1 0"), std::string::npos);
  std::string line19 = "19[ * * * * ";
  // The loop includes 19 because a room's entry with itself is a star too. With the four wall
  // stars that makes 24, which leaves rooms 20, 21 and 22 as 0 1 0.
  for (int j = 0; j <= 19; ++j) line19 += "* ";
  line19 += "0 1 0 ]\n";
  EXPECT_NE(text.find(line19), std::string::npos);
}

TEST(GenomePictureTest, WriteReportsAFailedStream) {
  std::ostringstream out;
  // The stream is bad before the first character, so nothing can be written to it. write() must
  // notice this from the stream's state and return 1, where a good stream gives 0.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(pictureGenome().write(out), 1);
}

}  // namespace
}  // namespace planwright::topology
