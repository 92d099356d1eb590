// The program's one random sequence: its first values and its range.
#include <gtest/gtest.h>

#include "optimizer/random_sequence.h"

namespace planwright {
namespace {

TEST(RandomSequenceTest, ReplaysTheSameFirstValuesEveryStart) {
  RandomSequence sequence;
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int value : expected) EXPECT_EQ(sequence.next(), value);
}

TEST(RandomSequenceTest, RangeIncludesBothEnds) {
  RandomSequence sequence;
  // Each call takes one draw: 41 is scaled by one here, and the next line gets the second value,
  // 18467, as -1 + 18467 * 2 / kRandomMax.
  EXPECT_DOUBLE_EQ(randomInRange(sequence, 0, kRandomMax), 41);
  EXPECT_DOUBLE_EQ(randomInRange(sequence, -1, 1), -1 + 18467 * 2.0 / kRandomMax);
  double lowest = 1, highest = 0;
  for (int k = 0; k < 200000; ++k) {
    const double v = randomInRange(sequence, 0, 1);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Exact equality needs both 0 and kRandomMax among the draws above; a range that left out its
  // upper end would fail.
  EXPECT_EQ(lowest, 0.0);
  EXPECT_EQ(highest, 1.0);
}

}  // namespace
}  // namespace planwright
