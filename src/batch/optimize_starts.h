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

// The batch optimize ends its rounds once a run has ended on its limit at a
// feasible design with the objective down by at most 0.1 % over it: on
// large designs the remaining rounds, all ending on their limit, took most
// of the time for a few hundredths of a percent, and a second such run
// before ending cost a 100-room design a tenth of its time for at most
// 0.1 % (bench/README.md).
constexpr SettleRule kBatchSettle{1, 1e-3};

// Several starts are screened in two stages before one goes on alone: each
// runs kFirstStageRounds rounds, the best kSecondStageStarts of them
// kSecondStageRounds more, and the best of those the rounds left. Which
// local optimum a start ends near is settled in its first rounds: on the
// tuning programs of 16 to 50 rooms the starts' objectives then differ by
// several percent, while the later rounds lower the best by tenths of a
// percent, and the start that ends best was among the best four after one
// round on 11 of 12 programs. Many starts screened this way cost less than
// a few run to their end (bench/README.md).
constexpr int kFirstStageRounds = 1;
// The first stage's runs stop after at most this many iterations: its
// first iteration, whose programs start from nothing, is the dearest, and
// the last of the usual four moved the ranking less than it cost (on
// 100 rooms a quarter of the stage's time; bench/README.md).
constexpr int kFirstStageIterations = 3;
constexpr int kSecondStageStarts = 4;
constexpr int kSecondStageRounds = 2;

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

// A start that goes on from where an earlier stage left it.
struct GoingOn {
  int start = 0;
  const Building* design = nullptr;
};

// Starts 1 .. line.starts - 1 from input as it is now (the caller's start 0
// may go on to change it), or starts that go on.
class StartPool {
 public:
  // `count` starts in all, the caller's included (1: none here): scrambled
  // copies of input.
  StartPool(const CommandLine& line, const Building& input, int count);
  // One start for each of goingOn but the first (the caller's), each from
  // its design as it is, its boundary too.
  StartPool(const CommandLine& line, const std::vector<GoingOn>& goingOn);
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
  bool makeFolder();
  std::string folder_;        // the children's scratch folders live here
  std::vector<int> numbers_;  // each child's start number; empty: scrambled starts 1, 2, ...
  int count_ = 1;
  int next_ = 1;
  std::vector<Child> children_;
};

}  // namespace planwright::batch
