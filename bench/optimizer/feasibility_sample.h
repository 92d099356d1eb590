// How often each way of solving ends feasible over a sample of small random
// programs: SLSQP to its own end, and our solver under the program's
// optimize command (the batch tool's rounds) without and with automatic
// perturbation. Every way starts from the same generated design.
#pragma once

#include <vector>

namespace planwright::bench {

// The batch tool's optimize: rounds of this many iterations, at most this
// many rounds.
constexpr int kOptimizeIterations = 4;
constexpr int kOptimizeRounds = 101;

struct ProgramOutcome {
  unsigned seed = 0;
  int rooms = 0;
  bool slsqpFeasible = false;
  bool optimizeFeasible = false;
  bool autoPerturbFeasible = false;
  double slsqpSeconds = 0.0;
  double optimizeSeconds = 0.0;
  double autoPerturbSeconds = 0.0;
};

struct FeasibilitySample {
  std::vector<ProgramOutcome> programs;
  double seconds = 0.0;  // the whole sample

  int slsqpFeasible() const;
  int optimizeFeasible() const;
  int autoPerturbFeasible() const;
};

FeasibilitySample runFeasibilitySample(int programs, unsigned firstSeed);

}  // namespace planwright::bench
