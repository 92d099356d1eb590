// The batch optimize's schedule by design size: the stages as tuned up to
// the reference size and whenever the rounds or iterations are given; past
// it, starts ranked as restored and a bound that shrinks with the size.
#include "batch/start_schedule.h"

#include <gtest/gtest.h>

#include "batch/optimize_starts.h"

namespace planwright::batch {
namespace {

TEST(StartScheduleTest, StagesByDesignSize) {
  struct Case {
    const char* label;
    int variables;
    bool given;  // --rounds or --iterations on the command line
    int starts;
    StartSchedule expected;
  };
  const CommandLine plain;
  const int R = plain.rounds, N = plain.iterations;
  const StartSchedule tuned{
      15,   kFirstStageRounds, kFirstStageIterations, kSecondStageStarts, kSecondStageRounds, R, N,
      false};
  const Case cases[] = {
      {"23 rooms", 290, false, 15, tuned},
      {"at the reference size", kScheduleReferenceVariables, false, 15, tuned},
      {"250 rooms, as given", 3057, true, 15, tuned},
      // (3057 / 1300)³ = 13.0: two iterations after the restored screening.
      {"250 rooms", 3057, false, 15, {15, 1, 0, 0, 0, 2, 2, true}},
      {"250 rooms, one start", 3057, false, 1, {1, 1, 0, 0, 0, 1, 2, true}},
      // (2000 / 1300)³ = 3.64: eight iterations, two rounds of four.
      {"170 rooms", 2000, false, 15, {15, 1, 0, 0, 0, 3, 4, true}},
      // Past where the bound is one iteration it stays one.
      {"far beyond", 20000, false, 15, {15, 1, 0, 0, 0, 2, 1, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CommandLine line;
    line.scheduleGiven = c.given;
    const StartSchedule s = startSchedule(line, c.starts, c.variables);
    EXPECT_EQ(s.starts, c.expected.starts);
    EXPECT_EQ(s.firstRounds, c.expected.firstRounds);
    EXPECT_EQ(s.firstIterations, c.expected.firstIterations);
    EXPECT_EQ(s.secondStarts, c.expected.secondStarts);
    EXPECT_EQ(s.secondRounds, c.expected.secondRounds);
    EXPECT_EQ(s.rounds, c.expected.rounds);
    EXPECT_EQ(s.iterations, c.expected.iterations);
    EXPECT_EQ(s.sized, c.expected.sized);
  }
}

// A larger design never gets more solver iterations after its screening,
// and never fewer than one run of one.
TEST(StartScheduleTest, TheBoundShrinksWithTheSize) {
  const CommandLine line;
  int before = line.rounds * line.iterations;
  for (int variables = kScheduleReferenceVariables + 1; variables <= 12000; variables += 37) {
    const StartSchedule s = startSchedule(line, 15, variables);
    const int iterations = (s.rounds - s.firstRounds) * s.iterations;
    EXPECT_LE(iterations, before) << variables;
    EXPECT_GE(iterations, 1) << variables;
    EXPECT_LE(s.iterations, line.iterations) << variables;
    before = iterations;
  }
}

}  // namespace
}  // namespace planwright::batch
