// The further starts of one optimize: copies of the input scrambled by a
// random sequence of their own, each optimized in a child process of its own
// (the solver runs write CurrentLayout and FinalLayout into the working
// directory and print as they go, so each child works in a scratch folder
// with its output discarded). Each start depends on its number alone, so
// the best of them is the same however many run at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "model/building.h"
#include "optimizer/strategies.h"

namespace planwright::batch {

// The batch optimize ends its rounds once two runs in a row have ended on
// their limit at a feasible design with the objective down by at most 0.1 %
// over them: on large designs the remaining rounds, all ending on their
// limit, took most of the time for a few hundredths of a percent
// (bench/README.md).
constexpr SettleRule kBatchSettle{2, 1e-3};

// How many rounds each start of several runs before the best of them is
// chosen to go on alone. Which local optimum a start ends near is settled
// in its first rounds: on the tuning programs of 16 to 50 rooms the starts'
// objectives after them differ by several percent, while the rounds after
// them lower the best by tenths of a percent. Many starts screened this way
// cost less than a few starts run to their end.
constexpr int kScreeningRounds = 3;

// The optimizer's state for optimize and explore: the command line's
// switches, progress lines on.
OptimizerState optimizerStateFor(const CommandLine& line);

// One start of optimize on b: a no-plan proof, then the rounds, keeping the
// design as it was when the result breaks more constraints than it did. The
// first round fits the boundary with firstMargin: room for a scrambled
// start to move in; none for a start that goes on where another ended.
RoundsResult optimizeDesign(const CommandLine& line, Building& b,
                            double firstMargin = kBoundaryMargin);

// What a start left: its design read back, and its rounds' last run.
struct StartResult {
  int start = 0;
  std::unique_ptr<Building> design;  // null when the start failed
  RunStatus status = NotRun;
  RunStatus feasibility = NotRun;
};

// Starts 1 .. line.starts - 1 from input as it is now (the caller's start 0
// may go on to change it).
class StartPool {
 public:
  // `count` starts in all, the caller's included (1: none here).
  StartPool(const CommandLine& line, const Building& input, int count);
  ~StartPool();
  StartPool(const StartPool&) = delete;
  StartPool& operator=(const StartPool&) = delete;

  // Starts children until `running` are under way or none is left.
  void launch(int running);
  // Waits for every start, launching the rest `running` at a time; results
  // in start order.
  std::vector<StartResult> finish(int running);

 private:
  struct Child;
  void reap(Child& c);
  const CommandLine& line_;
  const Building& input_;
  std::string folder_;  // the children's scratch folders live here
  int count_ = 1;
  int next_ = 1;
  std::vector<Child> children_;
};

}  // namespace planwright::batch
