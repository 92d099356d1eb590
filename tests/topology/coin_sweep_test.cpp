// A coin sweep comes up at each index with its probability, independently of
// the index: the first and last indices as often as the middle ones, never
// twice at one index, always going down.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <ga/garandom.h>

#include "topology/coin_sweep.h"

namespace planwright::topology {
namespace {

std::vector<int> sweep(int count, float probability) {
  std::vector<int> out;
  CoinSweep s(count, probability);
  for (int i = s.next(); i >= 0; i = s.next()) out.push_back(i);
  return out;
}

TEST(CoinSweepTest, NoneAtZeroEveryIndexAtOne) {
  EXPECT_TRUE(sweep(345, 0.0f).empty());
  EXPECT_TRUE(sweep(345, -1.0f).empty());
  const std::vector<int> all = sweep(23, 1.0f);
  ASSERT_EQ(all.size(), 23u);
  for (int k = 0; k < 23; ++k) EXPECT_EQ(all[static_cast<std::size_t>(k)], 22 - k);
  EXPECT_TRUE(sweep(0, 0.5f).empty());
}

// Each index's share of successes over many sweeps, for the operators'
// probabilities and a large one, on sweeps of the operators' lengths.
TEST(CoinSweepTest, EveryIndexComesUpWithTheProbability) {
  struct Case {
    int count;
    float probability;
    int sweeps;
  };
  const Case cases[] = {
      {345, 0.005f, 200000}, {345, 0.05f, 40000}, {23, 0.05f, 40000}, {4, 0.6f, 20000}};
  GAResetRNG(17);
  for (const Case& c : cases) {
    std::vector<int> hits(static_cast<std::size_t>(c.count), 0);
    for (int k = 0; k < c.sweeps; ++k) {
      int previous = c.count;
      for (int i : sweep(c.count, c.probability)) {
        ASSERT_LT(i, previous) << "a sweep goes down and visits an index once";
        ASSERT_GE(i, 0);
        ++hits[static_cast<std::size_t>(i)];
        previous = i;
      }
    }
    const double expected = c.probability * c.sweeps;
    // Five standard deviations of a binomial count.
    const double tolerance = 5.0 * std::sqrt(expected * (1.0 - c.probability));
    for (int i : {0, 1, c.count / 2, c.count - 2, c.count - 1}) {
      EXPECT_NEAR(hits[static_cast<std::size_t>(i)], expected, tolerance)
          << "index " << i << " of " << c.count << " at p = " << c.probability;
    }
    long total = 0;
    for (int h : hits) total += h;
    EXPECT_NEAR(static_cast<double>(total) / c.count, expected, tolerance / 2.0);
  }
}

}  // namespace
}  // namespace planwright::topology
