// The genome's connection query, its bit layout and its GAlib slots.
#include <sstream>

#include <gtest/gtest.h>

#include "topology/building_genome.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

using testing::plainGenome;

// The expected index follows a fixed layout. The walls come first with 23 bits each: North from 0,
// South from 23, East from 46, West from 69. From 92 on, each room has a row for the rooms
// numbered above it, so the rows shrink from 22 bits to 1. For (6, 11), the rows of rooms 0 to 5
// take 22+21+20+19+18+17 = 117 bits, room 6 starts at 209, and room 11 is its fifth entry: 213.
struct BitCase {
  int a;
  int b;
  int bit;
};

// Pairs whose answer is read from their bit, with the bit's index.
const BitCase kBitCases[] = {
    {kNorthWall, 0, 0},  {0, kWestWall, 69},   {kWestWall, 22, 91}, {kSouthWall, 0, 23},
    {kEastWall, 22, 68}, {kNorthWall, 22, 22}, {kSouthWall, 5, 28}, {1, 2, 114},
    {2, 1, 114},         {21, 22, 344},        {1, 5, 117},         {6, 11, 213},
    {18, 22, 338},
};

TEST(BuildingGenomeTest, BitPairsReadExactlyTheirBit) {
  for (const BitCase& c : kBitCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.a << ", " << c.b << ")");
    EXPECT_EQ(connectionBitIndex(c.a, c.b), c.bit);
    // Each case needs a genome of its own: a bit left over from an earlier case would add to the
    // sum over the other pairs.
    BuildingGenome g = plainGenome();
    EXPECT_EQ(g.isConnected(c.a, c.b), 0);
    g.setBit(c.bit, 1);
    EXPECT_EQ(g.isConnected(c.a, c.b), 1);
    EXPECT_EQ(g.isConnected(c.b, c.a), 1);
    // No other pair answers from this bit.
    int others = 0;
    // Starting y above x counts each unordered pair once, so a connection that reads the same both
    // ways adds 1 and not 2.
    for (int x = kFirstNode; x <= kLastNode; ++x) {
      for (int y = x + 1; y <= kLastNode; ++y) others += g.isConnected(x, y);
    }
    EXPECT_EQ(others, 1 + 4);  // the bit's own pair and the four forced ones
  }
}

// Tallies how often each index is handed out. The 4 * 23 wall pairs and the 253 room pairs must
// fill the 345 slots exactly once, so the layout has neither gaps nor shared bits. Pairs whose
// answer ignores the bit, such as (0, 3), still own one.
TEST(BuildingGenomeTest, EveryBitIndexBelongsToOnePair) {
  int seen[kConnectionBitCount] = {};
  for (int a = kFirstNode; a <= kLastNode; ++a) {
    for (int b = a + 1; b <= kLastNode; ++b) {
      const int bit = connectionBitIndex(a, b);
      if (isWall(a) && isWall(b)) {
        // Two walls have no bit. The -1 must not reach the tally below, where it would index
        // before the array.
        EXPECT_EQ(bit, -1);
        continue;
      }
      // These two are assertions that end the test, because a bad index would otherwise write
      // outside seen.
      ASSERT_GE(bit, 0);
      ASSERT_LT(bit, kConnectionBitCount);
      ++seen[bit];
    }
  }
  for (int count : seen) EXPECT_EQ(count, 1);
}

struct FixedCase {
  int a;
  int b;
  int expected;
  const char* why;
};

// Pairs that never read a bit: the answer holds with every bit set.
const FixedCase kFixedCases[] = {
    {5, 5, 0, "a room with itself"},
    {0, 3, 1, "forced Entryway link"},
    {20, 0, 1, "forced, reversed"},
    {0, 9, 1, "forced"},
    {15, 0, 1, "forced"},
    {0, 4, 0, "Entryway to a room that is not a living room"},
    {0, 22, 0, "Entryway row"},
    {2, 7, 0, "apartments 1 and 2"},
    {17, 18, 0, "apartments 3 and 4"},
    {5, 6, 0, "apartments 1 and 2 at the border"},
    {11, 12, 0, "apartments 2 and 3 at the border"},
    {1, 22, 0, "apartments 1 and 4"},
    {kNorthWall, kSouthWall, 0, "two walls"},
    {kWestWall, kWestWall, 0, "a wall with itself"},
};

// Both passes are needed. With every bit set, a pair expected to be 0 shows that it ignores its
// bit, but a forced 1 could still come from the bit; the pass with clear bits settles that one.
TEST(BuildingGenomeTest, ForcedAndCrossApartmentPairsIgnoreTheBits) {
  BuildingGenome g = plainGenome();
  for (int i = 0; i < kConnectionBitCount; ++i) g.setBit(i, 1);
  for (const FixedCase& c : kFixedCases) {
    EXPECT_EQ(g.isConnected(c.a, c.b), c.expected) << c.why << " (" << c.a << ", " << c.b << ")";
  }
  BuildingGenome clear = plainGenome();
  for (const FixedCase& c : kFixedCases) {
    EXPECT_EQ(clear.isConnected(c.a, c.b), c.expected) << c.why;
  }
}

// The extremes are put on room 17 and on the first and last rooms, so a scan that skips either end
// fails. The largest x, 22, comes from plainGenome itself, as only room 17's x changes here.
TEST(BuildingGenomeTest, GridExtremesScanAllRooms) {
  BuildingGenome g = plainGenome();
  g.setX(17, -40);
  g.setY(22, 31);
  g.setY(0, -12);
  EXPECT_EQ(g.maxGridX(), 22);
  EXPECT_EQ(g.minGridX(), -40);
  EXPECT_EQ(g.maxGridY(), 31);
  EXPECT_EQ(g.minGridY(), -12);
}

TEST(BuildingGenomeTest, FreshGenomeHasNoBitsAndCoordinatesInRange) {
  // A fixed seed makes GAlib's random draws the same on every run, so a coordinate out of range
  // shows up again.
  GAResetRNG(7);
  const BuildingGenome g(nullptr, nullptr);
  EXPECT_FALSE(g.isEvaluated());
  for (int i = 0; i < kConnectionBitCount; ++i) ASSERT_EQ(g.bit(i), 0);
  for (int r = 0; r < kRoomCount; ++r) {
    EXPECT_GE(g.x(r), -10);
    EXPECT_LE(g.x(r), 10);
    EXPECT_GE(g.y(r), -10);
    EXPECT_LE(g.y(r), 10);
  }
}

TEST(BuildingGenomeTest, IdentityIsBuildingGenome201) {
  const BuildingGenome g = plainGenome();
  EXPECT_STREQ(g.className(), "BuildingGenome");
  EXPECT_EQ(g.classID(), 201);
}

// A kept copy of the best genome must report the counts of its own
// evaluation, so the counters travel with copy and clone.
TEST(BuildingGenomeTest, CopyAndCloneCarryPartsAndCounters) {
  BuildingGenome source = plainGenome();
  testing::connect(source, 1, 2);
  source.setX(4, -7);
  source.counters.crossingCount = 3;
  source.counters.pathViolationCount = 5;
  BuildingGenome target = plainGenome();
  target.copy(source);
  EXPECT_TRUE(target.equal(source));
  EXPECT_EQ(target.counters.crossingCount, 3);
  EXPECT_EQ(target.counters.pathViolationCount, 5);

  GAGenome* clone = source.clone(GAGenome::ATTRIBUTES);  // always a full copy
  // clone() hands back the base type; the coordinates and counters can only be reached through
  // BuildingGenome.
  const auto& c = static_cast<const BuildingGenome&>(*clone);
  EXPECT_TRUE(c.equal(source));
  EXPECT_EQ(c.counters.crossingCount, 3);
  EXPECT_EQ(c.x(4), -7);
  // The clone is a heap object that belongs to the caller.
  delete clone;
}

TEST(BuildingGenomeTest, CopyFromAnotherClassChangesNothing) {
  BuildingGenome g = plainGenome();
  const BuildingGenome before(g);
  // The other genome has as many bits as the connection part, all of them 1, so a copy that took
  // over just the bits would show up in the comparison.
  GA1DBinaryStringGenome other(kConnectionBitCount);
  for (int i = 0; i < kConnectionBitCount; ++i) other.gene(static_cast<unsigned>(i), 1);
  g.copy(other);
  EXPECT_TRUE(g.equal(before));
  // Copying a genome onto itself must keep its contents too.
  g.copy(g);
  EXPECT_TRUE(g.equal(before));
}

TEST(BuildingGenomeTest, EqualComparesBothParts) {
  const BuildingGenome a = plainGenome();
  BuildingGenome b(a);
  EXPECT_TRUE(a.equal(b));
  EXPECT_FALSE(a.notequal(b));
  b.setY(3, 1);
  EXPECT_FALSE(a.equal(b));
  BuildingGenome c(a);
  // Bit 200 belongs to (5, 14), rooms of different apartments, so isConnected answers 0 whether it
  // is set or not. equal() must still see the difference, since it compares the stored bits and
  // not the answers.
  c.setBit(200, 1);
  EXPECT_FALSE(a.equal(c));
  EXPECT_TRUE(a.notequal(c));
}

// write() gives a picture for people, not a format to load. read() therefore reports failure with
// 1 even on text that write() has just produced with its success value 0.
TEST(BuildingGenomeTest, ReadingBackAPictureFails) {
  const BuildingGenome g = plainGenome();
  std::ostringstream out;
  EXPECT_EQ(g.write(out), 0);
  BuildingGenome target = plainGenome();
  std::istringstream in(out.str());
  EXPECT_EQ(target.read(in), 1);
}

}  // namespace
}  // namespace planwright::topology
